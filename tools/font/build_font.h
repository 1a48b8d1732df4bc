#pragma once
#include "font/cell_font.h"
#include "font/glyph_placer.h"
#include "font/source_font.h"

#include <optional>

namespace zk::font {

// What `zelkor-font build` makes of a source, apart from the files.
struct BuildOptions {
    PlaceOptions place;
    bool boxDrawing = false;               // draw codes 176-223 afresh instead of placing them
    std::optional<int> trimPitch, trimGap; // else the source's, else TrimTarget's
};

// Places the source's glyphs (when there is a source) into `font`, draws the box
// characters when asked, and gives a 16x24 font its trims. The report is the placement's.
PlaceReport buildFont(CellFont& font, const SourceFont* source, const BuildOptions& options);

} // namespace zk::font
