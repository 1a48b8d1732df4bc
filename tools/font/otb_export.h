#pragma once
#include "font/cell_font.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zk::font {

// An OpenType bitmap font (.otb) of a .FNT font: one strike at the cell height holding
// every code's cell unchanged, reached through code page 437's Unicode characters, the
// family named "Zelkor NAME" (see otbLayout for the spacing).
std::vector<std::uint8_t> encodeOtb(const CellFont& font, const std::string& name);

} // namespace zk::font
