#pragma once
#include "font/bitmap.h"

#include <cstdint>
#include <map>
#include <string>

namespace zk::font {

// The largest glyph box a source may give: four times the widest cell, room for padded
// boxes, while a hostile file cannot make each glyph cost megabytes.
inline constexpr int kLargestGlyphBox = 64;
// The largest offset, advance, ascent or descent a source may give, either way: past it
// the ink would lie far outside any cell, and below it no sum of them can overflow.
inline constexpr int kLargestCoordinate = 1024;

// One glyph as an outline font file describes it: the bitmap of its bounding box, placed
// relative to the glyph origin on the baseline (y counts up, as in BDF).
struct SourceGlyph {
    Bitmap bitmap;
    int xOffset = 0; // left edge of the bitmap, right of the origin
    int yOffset = 0; // bottom edge of the bitmap, above the baseline
    int advance = 0;
};

// A bitmap font read from a BDF or PSF file, glyphs keyed by their encoding.
struct SourceFont {
    std::string name;
    std::string copyright;
    bool unicode = false; // encodings are Unicode code points
    int ascent = 0;
    int descent = 0;
    std::map<std::uint32_t, SourceGlyph> glyphs;
};

} // namespace zk::font
