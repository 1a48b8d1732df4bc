#pragma once
#include "font/cell_font.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zk::font {

// What proportional text is meant to look like: the pitch it is drawn with and the blank
// columns wanted between the ink of two neighbours.
struct TrimTarget {
    int pitch = 20;
    int gap = 2;
};

// Proportional trims from each glyph's blank columns. A trim shortens the advance on both
// sides of its glyph, so a glyph trims half of the blank that exceeds the target: at the
// target pitch every pair of neighbours then stands `gap` apart, whatever their widths. A
// blank glyph (the space) keeps an advance of about half the cell.
std::array<std::int16_t, 256> computeTrims(const CellFont& font, TrimTarget target);

// A target that gives the font's own trims, the nearest to the default if several do.
std::optional<TrimTarget> findTrimTarget(const CellFont& font);

} // namespace zk::font
