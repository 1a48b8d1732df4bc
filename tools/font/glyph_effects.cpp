#include "font/glyph_effects.h"

#include "font/bitmap_ops.h"

#include <algorithm>
#include <cstdlib>

namespace zk::font {

namespace {
constexpr int kMargin = 8;
// Smaller pieces of shadow, cut off from the letter, read as dirt rather than shade.
constexpr int kMinShadowPiece = 3;
} // namespace

WorkGlyph toWorkGlyph(const SourceGlyph& glyph) {
    WorkGlyph w;
    w.bitmap = padded(glyph.bitmap, kMargin);
    w.originX = kMargin - glyph.xOffset;
    w.baselineY = kMargin + glyph.bitmap.height() + glyph.yOffset;
    w.boxLeft = 0;
    w.boxRight = glyph.advance;
    return w;
}

WorkGlyph applyEffects(WorkGlyph g, const Effects& e) {
    if (e.bold) {
        g.bitmap = united(g.bitmap, shifted(g.bitmap, 1, 0));
        g.boxRight += 1;
    }
    if (e.boldRows) g.bitmap = united(g.bitmap, shifted(g.bitmap, 0, 1));
    Bitmap body = g.bitmap;
    if (e.hollow) {
        body = dilated(g.bitmap);
        g.bitmap = subtracted(body, g.bitmap);
        g.boxLeft -= 1;
        g.boxRight += 1;
    }
    if (e.shadow) {
        const Bitmap solid = filled(body);
        Bitmap keepClear = solid;
        for (int i = 0; i < e.shadow->gap; ++i) keepClear = dilated(keepClear);
        Bitmap shade = subtracted(shifted(solid, e.shadow->dx, e.shadow->dy), keepClear);
        if (e.shadow->dither)
            for (int y = 0; y < shade.height(); ++y)
                for (int x = 0; x < shade.width(); ++x)
                    if ((x + y) % 2 != 0) shade.set(x, y, false);
        g.bitmap = withoutSpecks(united(g.bitmap, shade), shade, kMinShadowPiece);
        g.boxLeft += std::min(e.shadow->dx, 0);
        g.boxRight += std::max(e.shadow->dx, 0);
    }
    return g;
}

} // namespace zk::font
