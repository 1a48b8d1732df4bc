/*
 * Turns a source font, or none at all, into a finished cell font in three steps: placement, box
 * drawing, trims. The trims come last because they are computed from the glyphs as they finally
 * stand.
 */
#include "font/build_font.h"

#include "font/box_drawing.h"
#include "font/trims.h"

namespace zk::font {

PlaceReport buildFont(CellFont& font, const SourceFont* source, const BuildOptions& options) {
    PlaceReport report;
    CellHints hints;
    if (source) {
        hints = source->hints;
        auto place = options.place;
        if (options.boxDrawing) // drawn afresh below
            for (int c = 176; c <= 223; ++c) place.codes.reset(std::size_t(c));
        report = placeGlyphs(font, *source, place);
    }
    if (options.boxDrawing)
        drawBoxCharacters(font, options.place.area.value_or(Box{0, 0, font.width, font.height}));
    if (font.width == 16) {
        TrimTarget target;
        // An explicit option wins over the source's hint, and the hint over the target's default.
        target.pitch = options.trimPitch.value_or(hints.trimPitch.value_or(target.pitch));
        target.gap = options.trimGap.value_or(hints.trimGap.value_or(target.gap));
        font.trims = computeTrims(font, target);
    }
    return report;
}

} // namespace zk::font
