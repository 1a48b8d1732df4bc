#pragma once
#include "font/source_font.h"

#include <optional>
#include <string>
#include <string_view>

namespace zk::font {

// Parses the text of a BDF 2.1 font. Glyphs with ENCODING -1 are skipped.
std::optional<SourceFont> parseBdf(std::string_view text, std::string& error);

} // namespace zk::font
