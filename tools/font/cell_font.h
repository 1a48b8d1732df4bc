#pragma once
#include "font/bitmap.h"

#include <array>
#include <cstdint>

namespace zk::font {

// A font of 256 glyphs in cells of one size, as a .FNT file holds it.
struct CellFont {
    int width = 8;
    int height = 16;
    std::array<Bitmap, 256> glyphs;
    // Proportional-spacing trims; only 16x24 files store them.
    std::array<std::int16_t, 256> trims{};

    static CellFont blank(int width, int height) {
        CellFont f;
        f.width = width;
        f.height = height;
        f.glyphs.fill(Bitmap(width, height));
        return f;
    }
};

} // namespace zk::font
