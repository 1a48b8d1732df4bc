#include "font/glyph_effects.h"

#include "font/bitmap_ops.h"

#include <algorithm>
#include <cstdlib>

namespace zk::font {

namespace {
// Smaller pieces of shadow, cut off from the letter, read as dirt rather than shade.
constexpr int kMinShadowPiece = 3;
// Runs of ink at least this long are horizontal strokes; shorter ones are cuts through stems.
constexpr int kMinStrokeRun = 3;

// Every horizontal stroke one row deeper, into the row below, or above for the bottom row
// so the letter keeps its baseline. Stems are left alone, so the openings of letters such
// as S stay open.
Bitmap deepened(const Bitmap& b) {
    const auto ink = b.inkBox();
    if (!ink) return b;
    Bitmap out = b;
    for (int y = ink->top; y < ink->bottom; ++y) {
        const int into = y + 1 < ink->bottom ? y + 1 : y - 1;
        for (int x = ink->left; x < ink->right;) {
            int end = x;
            while (end < ink->right && b.at(end, y)) ++end;
            if (end - x >= kMinStrokeRun)
                for (int i = x; i < end; ++i) out.set(i, into);
            x = end + 1;
        }
    }
    // What is still one row thick (the ends of curves and terminals, short steps) goes a
    // row towards the middle, as a curve thickens inwards, where that leaves the opening
    // beyond it open.
    const Bitmap strokes = out;
    for (int y = ink->top; y < ink->bottom; ++y)
        for (int x = ink->left; x < ink->right; ++x) {
            if (!strokes.at(x, y) || strokes.at(x, y - 1) || strokes.at(x, y + 1)) continue;
            const int dir = 2 * y < ink->top + ink->bottom - 1 ? 1 : -1;
            const int beyond = y + 2 * dir;
            if (!out.at(x - 1, beyond) && !out.at(x, beyond) && !out.at(x + 1, beyond))
                out.set(x, y + dir);
        }
    return out;
}
} // namespace

WorkGlyph toWorkGlyph(const SourceGlyph& glyph) {
    WorkGlyph w;
    w.bitmap = padded(glyph.bitmap, kCanvasMargin);
    w.originX = kCanvasMargin - glyph.xOffset;
    w.baselineY = kCanvasMargin + glyph.bitmap.height() + glyph.yOffset;
    w.boxLeft = 0;
    w.boxRight = glyph.advance;
    return w;
}

WorkGlyph applyEffects(WorkGlyph g, const Effects& e) {
    if (e.bold) {
        g.bitmap = united(g.bitmap, shifted(g.bitmap, 1, 0));
        g.boxRight += 1;
    }
    if (e.boldRows) g.bitmap = deepened(g.bitmap);
    Bitmap body = g.bitmap;
    if (e.hollow) {
        body = dilated(g.bitmap, !e.roundHollow);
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
