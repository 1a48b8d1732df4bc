#pragma once
#include "font/bitmap.h"

#include <cstdint>
#include <map>
#include <optional>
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

// The bounds of what a font may ask of the build, as for the options that ask the same.
inline constexpr int kLargestBaseline = 64;
inline constexpr int kLargestTrimPitch = 64;
inline constexpr int kLargestTrimGap = 16; // either way

// What a font exported from a .FNT file records so that building it again gives the same
// file; other programs ignore these properties.
struct CellHints {
    std::optional<int> baseline;  // first cell row below the baseline
    std::optional<int> trimPitch; // what the 16x24 trims were made for (see TrimTarget)
    std::optional<int> trimGap;
    bool nulGlyph = false; // U+0000 is code 0's glyph, not a missing-glyph box
};

// A bitmap font read from a BDF or PSF file, glyphs keyed by their encoding.
struct SourceFont {
    std::string name;
    std::string copyright;
    bool unicode = false; // encodings are Unicode code points
    int ascent = 0;
    int descent = 0;
    CellHints hints;
    std::map<std::uint32_t, SourceGlyph> glyphs;
};

} // namespace zk::font
