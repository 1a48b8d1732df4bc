/*
 * Puts an entry of the renderer table into words: where its glyphs come from, how a cell is drawn,
 * and which part of its name tells the shape. The first two are plain switches, while
 * shapeSuffix() checks the name against cellPrefix() and the spacing before cutting it. A new
 * source or shape needs its case here, or its words come out empty.
 */
#include "tools/draw/renderer_words.h"

#include <stdexcept>

namespace zk::draw {

namespace {

std::string_view cellPrefix(GlyphSource source) {
    switch (source) {
    case GlyphSource::Rom8x8:
        return "ZK8x8";
    case GlyphSource::Rom8x14:
        return "ZK8x14";
    case GlyphSource::Font8x16:
        return "ZK8x16";
    case GlyphSource::Font16x24:
        return "ZK16x24";
    }
    return "";
}

} // namespace

std::string_view sourceWords(GlyphSource source) {
    switch (source) {
    case GlyphSource::Rom8x8:
        return "ROM 8x8 set (codes 0-127)";
    case GlyphSource::Rom8x14:
        return "ROM 8x14 set, as GetRomFonts finds it";
    case GlyphSource::Font8x16:
        return "8x16 font source (FONT OFF)";
    case GlyphSource::Font16x24:
        return "16x24 font (FONT; OFF is not read)";
    }
    return "";
}

std::string_view shapeWords(CellShape shape) {
    switch (shape) {
    case CellShape::Plain:
        return "each glyph row once";
    case CellShape::Tall:
        return "tall: each row on two lines (twice the height)";
    case CellShape::Wide:
        return "wide: each pixel doubled across";
    case CellShape::WideStriped:
        return "wide, striped: doubled across, on every second line";
    case CellShape::WideTall:
        return "wide and tall: doubled across and each row on two lines";
    case CellShape::WideStriped3:
        return "wide, striped: doubled across, on every third line";
    }
    return "";
}

std::string shapeSuffix(const RendererEntry& entry) {
    const std::string_view prefix = cellPrefix(entry.form.source);
    std::string_view name = entry.name;
    const bool proportional = entry.form.spacing == Spacing::Proportional;
    if (!name.starts_with(prefix) || (proportional && !name.ends_with('P')))
        throw std::logic_error(std::string(name) + " does not follow the naming scheme");
    // The check above makes both cuts exact. ZK8x16 loses its whole length and gives an empty
    // suffix, which the reference shows as (none) or plain. A fixed-spacing name that ends in P
    // would keep that letter.
    name.remove_prefix(prefix.size());
    if (proportional) name.remove_suffix(1);
    return std::string(name);
}

} // namespace zk::draw
