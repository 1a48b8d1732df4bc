#pragma once
#include "font/bitmap.h"
#include "font/cell_font.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zk::font {

// A .FNT font as the tables of an OpenType bitmap font describe it, in pixels. Every glyph
// is its whole cell, its top `ascent` rows above the baseline.
struct OtbGlyph {
    Bitmap bitmap;
    int bearingX = 0; // left edge of the cell, right of the pen
    int advance = 0;
};

struct OtbLayout {
    std::string family;
    std::string postScriptName;
    int width = 0, height = 0;
    int ascent = 0, descent = 0;
    int xHeight = 0, capHeight = 0;
    bool fixedPitch = true;
    std::vector<OtbGlyph> glyphs; // glyph 0 is the missing-character glyph, code c is c + 1
    std::vector<std::pair<std::uint32_t, int>> characters; // Unicode to glyph, ascending
    // Over all glyphs: the leftmost and rightmost pixel from the pen, the least room right
    // of a cell before the next pen position, the largest advance.
    int minBearingX = 0, maxRight = 0, minRightBearing = 0, maxAdvance = 0;

    // The sfnt scale: units per em over pixels per em, the cell height.
    static constexpr int kUnitsPerPixel = 64;
    int unitsPerEm() const { return height * kUnitsPerPixel; }
};

// 8x16 fonts stay at their fixed pitch; 16x24 fonts are spaced as the proportional
// renderers space them at the pitch their trims were made for, so each glyph starts its
// trim left of the pen and advances the pitch less both trims.
OtbLayout otbLayout(const CellFont& font, const std::string& name);

} // namespace zk::font
