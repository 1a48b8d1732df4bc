#pragma once
#include "font/source_font.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zk::font {

bool isPsf(std::span<const std::uint8_t> bytes);

// Parses a PSF version 1 or 2 console font. With a Unicode table the glyphs are keyed by
// code point, otherwise by their position in the file. PSF has no baseline, so a quarter of
// the height is taken as the descent.
std::optional<SourceFont> parsePsf(std::span<const std::uint8_t> bytes, std::string& error);

} // namespace zk::font
