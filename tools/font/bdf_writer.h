#pragma once
#include "font/source_font.h"

#include <string>

namespace zk::font {

// The BDF 2.1 text of a font; glyphs keep their encodings, bitmaps and offsets.
std::string formatBdf(const SourceFont& font);

} // namespace zk::font
