#pragma once
#include "font/source_font.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zk::font {

// The largest font source read, uncompressed: the biggest real sources (whole-Unicode BDF
// fonts) are well under it, and a small compressed file cannot inflate past it.
inline constexpr std::size_t kLargestSourceBytes = std::size_t(32) << 20;

// A BDF or PSF font from its (uncompressed) bytes.
std::optional<SourceFont> parseSourceFont(std::span<const std::uint8_t> bytes, std::string& error);

} // namespace zk::font
