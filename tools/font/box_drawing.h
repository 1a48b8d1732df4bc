#pragma once
#include "font/cell_font.h"

namespace zk::font {

// The code page 437 shades, box-drawing lines and blocks (codes 176-223) drawn to fill
// `area` of the cell (the whole cell gives lines and blocks that join across neighbours).
void drawBoxCharacters(CellFont& font, const Box& area);

} // namespace zk::font
