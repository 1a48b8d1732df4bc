#pragma once
#include "font/cell_font.h"
#include "font/source_font.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zk::font {

// The rows of a cell below the baseline in the fonts exported from it: its bottom quarter.
int cellDescent(const CellFont& font);

// A .FNT font as an outline-font file sees it: every code's whole cell as its bitmap,
// keyed by the code's Unicode character (code page 437), the bottom quarter of the cell
// below the baseline. `name` becomes the family of the font's XLFD name. Its hints give
// the same .FNT file when it is built again, but for 16x24 trims that no trim target gives
// (then hints.trimPitch is empty).
SourceFont exportedFont(const CellFont& font, const std::string& name);

// A PSF2 console font: 256 glyphs with a Unicode table of code page 437.
std::vector<std::uint8_t> encodePsf2(const CellFont& font);

} // namespace zk::font
