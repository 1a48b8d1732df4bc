#pragma once
#include "font/cell_font.h"
#include "font/code_list.h"
#include "font/glyph_effects.h"
#include "font/source_font.h"

#include <optional>
#include <vector>

namespace zk::font {

enum class Mapping {
    Automatic, // code page 437 for Unicode sources, the encodings themselves otherwise
    Cp437,
    Direct,
};

enum class HAlign {
    Advance, // centre the glyph's advance box: fixed-pitch text keeps its rhythm
    Ink,     // centre the glyph's ink, as on a tile
};

struct PlaceOptions {
    Mapping mapping = Mapping::Automatic;
    CodeSet codes = CodeSet().set();
    bool smallCaps = false; // codes a-z take the source's capitals
    bool narrow = false;    // narrow glyphs that would not fit the area across (see narrowed)
    Effects effects;
    std::optional<Box> area; // where in the cell glyphs go; all of it by default
    HAlign halign = HAlign::Advance;
    std::optional<int> baseline; // first cell row below the baseline; by default the
                                 // source's own, else the ink is centred
};

struct PlaceReport {
    std::vector<int> written;
    std::vector<int> missing; // asked for but not in the source
    std::vector<int> moved;   // shifted to keep their ink inside the area
    std::vector<int> clipped; // too large for the area
};

// Draws the source's glyphs for the chosen codes into `font`, replacing what was there.
PlaceReport placeGlyphs(CellFont& font, const SourceFont& source, const PlaceOptions& options);

} // namespace zk::font
