/*
 * Finds out which font a segment holds and prints a warning to stderr when its cells do not fit
 * what the renderer or effect reads. Both entry points get the name and cell size from fontAt()
 * and leave the printing to warn(), which is silent on an empty text. A segment that fontAt()
 * cannot name gives no warning, and nothing here stops the call.
 */
#include "tools/draw/misuse.h"

#include <iostream>

#include "front/glyph_fit.h"
#include "tools/draw/font_files.h"

namespace zk::draw {

namespace {

std::optional<FontFiles::Named> fontAt(const Context& c, std::int16_t seg) {
    if (seg == c.romSeg16) return FontFiles::Named{"rom8x16", FontCells::Cells8x16};
    // Segments are signed here and unsigned in FontFiles: -16384 is looked up as 49152.
    return c.fonts.at(std::uint16_t(seg));
}

// A misfit's words (none when the font fits), and how a script changes the font.
void warn(const Context& c, const std::string& misfit, std::string_view hint = {}) {
    if (!misfit.empty()) std::cerr << c.where << ": warning: " << misfit << hint << "\n";
}

} // namespace

void warnAboutFont(Context& c, std::string_view renderer, FontSource font) {
    if (const auto named = fontAt(c, font.seg))
        warn(c, rendererMisfit(renderer, named->name, named->cells));
}

void warnAboutGlyphs(Context& c, const NamedEffect& effect) {
    switch (effect.reads) {
    case EffectGlyphs::Font8x16:
        if (const auto named = fontAt(c, c.s.fonts.current.seg))
            warn(c, effectMisfit(effect, named->name, named->cells),
                 " (font FONT sets the current font)");
        return;
    case EffectGlyphs::Font16x24:
        // Zero means that no font is set, so it is tested before the lookup.
        if (c.s.fonts.current16x24 == 0) {
            warn(c, std::string(effect.name) +
                        ": no 16x24 font is set, so it reads the start of memory: set one with "
                        "font16 FONT");
        } else if (const auto named = fontAt(c, c.s.fonts.current16x24)) {
            warn(c, effectMisfit(effect, named->name, named->cells),
                 " (font16 FONT sets the 16x24 font)");
        }
        return;
    case EffectGlyphs::TileFont:
    case EffectGlyphs::Rom8x14:
    case EffectGlyphs::Rom8x8:
        return;
    }
}

} // namespace zk::draw
