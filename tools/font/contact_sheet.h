#pragma once
#include "font/cell_font.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zk::font {

struct SheetImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // palette indices, rows top first
    std::vector<std::array<std::uint8_t, 3>> palette;
};

// All 256 glyphs on a 16 x 16 grid with hexadecimal labels, each cell enlarged `scale`
// times on a grey ground that shows the cell's extent; 16x24 fonts get red marks at their
// trims and a proportional sample line below the fixed-pitch one.
SheetImage renderContactSheet(const CellFont& font, int scale);
// The enlargement a sheet has unless asked otherwise: about the same size for either cell.
inline int defaultSheetScale(const CellFont& font) {
    return font.width == 8 ? 3 : 2;
}

} // namespace zk::font
