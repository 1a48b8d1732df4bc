/*
 * Fits glyphs of a source font into the fixed cells of a cell font. A first pass looks up each
 * chosen code, applies the effects and any narrowing, and keeps the results in a map. One baseline
 * is then settled for the whole set, which is why nothing can be drawn until every glyph is
 * prepared. The second pass centres each glyph, nudges its ink into the area and copies the pixels
 * that fall inside it.
 */
#include "font/glyph_placer.h"

#include "font/bitmap_ops.h"
#include "font/cp437.h"

#include <algorithm>
#include <climits>
#include <map>

namespace zk::font {

namespace {

bool usesCp437(const SourceFont& source, const PlaceOptions& o) {
    return o.mapping == Mapping::Cp437 || (o.mapping == Mapping::Automatic && source.unicode);
}

std::optional<std::uint32_t> sourceKey(int code, const SourceFont& source, const PlaceOptions& o) {
    int c = code;
    // Folded while c is still a code, before any mapping: 'g' is 103, and 103 - 97 + 65 gives 71,
    // 'G'.
    if (o.smallCaps && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    const bool cp437 = usesCp437(source, o);
    const std::uint32_t key = cp437 ? cp437ToUnicode()[std::size_t(c)] : std::uint32_t(c);
    if (!source.glyphs.contains(key)) return std::nullopt;
    return key;
}

WorkGlyph prepare(SourceGlyph glyph, const PlaceOptions& o, const Box& area) {
    constexpr int kMaxNarrowing = 3;
    auto g = applyEffects(toWorkGlyph(glyph), o.effects);
    // Effects can widen the ink, so the width is measured after them. Each round narrows the plain
    // glyph and applies the effects afresh, so they never pile up. A glyph still too wide after
    // three rounds is returned as it is, and placeGlyphs cuts it off.
    for (int i = 0; o.narrow && i < kMaxNarrowing; ++i) {
        const auto ink = g.bitmap.inkBox();
        if (!ink || ink->width() <= area.width()) break;
        glyph.bitmap = narrowed(glyph.bitmap);
        glyph.advance -= 1;
        g = applyEffects(toWorkGlyph(glyph), o.effects);
    }
    return g;
}

// The baseline row that centres the ink of the printable ASCII glyphs in the area.
int centredBaseline(const std::map<int, WorkGlyph>& glyphs, const Box& area) {
    int top = INT_MAX, bottom = INT_MIN;
    auto extend = [&](const WorkGlyph& g) {
        if (const auto ink = g.bitmap.inkBox()) {
            // Rows are counted from each glyph's own baseline, negative above it, so canvases of
            // different heights compare.
            top = std::min(top, ink->top - g.baselineY);
            bottom = std::max(bottom, ink->bottom - g.baselineY);
        }
    };
    for (const auto& [code, g] : glyphs)
        if (code > 32 && code < 127) extend(g);
    // INT_MAX still standing means no printable ASCII glyph had ink, so all the prepared glyphs
    // are measured instead.
    if (top == INT_MAX)
        for (const auto& [code, g] : glyphs) extend(g);
    if (top == INT_MAX) return area.top + area.height();
    // With an area of 16 rows from row 0 and ink from -10 to 3, the spare 3 rows put 1 above: 1 +
    // 10 gives baseline 11, and the ink fills rows 1 to 13.
    return area.top + (area.height() - (bottom - top)) / 2 - top;
}

// How far to move [lo, hi) so that it lies inside [min, max), if it can.
int nudge(int lo, int hi, int min, int max) {
    // Ink larger than the area stays centred, so it is cut on both sides. Past this test at most
    // one edge can stick out.
    if (hi - lo > max - min) return 0;
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0;
}

} // namespace

PlaceReport placeGlyphs(CellFont& font, const SourceFont& source, const PlaceOptions& o) {
    PlaceReport report;
    const Box area = o.area.value_or(Box{0, 0, font.width, font.height});

    std::map<int, WorkGlyph> work;
    for (int code = 0; code < 256; ++code) {
        if (!o.codes.test(std::size_t(code))) continue;
        // Code 0 is NUL, shown blank; Unicode fonts keep their missing-glyph box there.
        if (code == 0 && usesCp437(source, o) && !source.hints.nulGlyph) {
            font.glyphs[0] = Bitmap(font.width, font.height);
            report.written.push_back(0);
            continue;
        }
        const auto key = sourceKey(code, source, o);
        if (!key) {
            // The cell is not touched, so a code the source lacks keeps the glyph the font already
            // had.
            report.missing.push_back(code);
            continue;
        }
        work.emplace(code, prepare(source.glyphs.at(*key), o, area));
    }
    // The computed baseline depends on the chosen codes alone, so another selection from the same
    // source can sit on another row.
    const int baseline =
        o.baseline ? *o.baseline : source.hints.baseline.value_or(centredBaseline(work, area));

    for (const auto& [code, g] : work) {
        const auto ink = g.bitmap.inkBox();
        int left = 0; // cell column of the canvas's column 0
        // Ink of columns 2 to 6 in an area 8 wide: (8 - 5) / 2 - 2 gives left = -1, so it lands on
        // columns 1 to 5. Glyphs without ink are placed by their advance box.
        if (o.halign == HAlign::Ink && ink)
            left = area.left + (area.width() - ink->width()) / 2 - ink->left;
        else
            left =
                area.left + (area.width() - (g.boxRight - g.boxLeft)) / 2 - g.boxLeft - g.originX;
        int top = baseline - g.baselineY;
        if (ink) {
            const int dx = nudge(ink->left + left, ink->right + left, area.left, area.right);
            const int dy = nudge(ink->top + top, ink->bottom + top, area.top, area.bottom);
            if (dx != 0 || dy != 0) report.moved.push_back(code);
            left += dx;
            top += dy;
            // A glyph can be both moved and clipped, for instance when it is too wide but only
            // needed a shift down.
            if (ink->width() > area.width() || ink->height() > area.height())
                report.clipped.push_back(code);
        }
        Bitmap cell(font.width, font.height);
        for (int y = 0; y < g.bitmap.height(); ++y)
            for (int x = 0; x < g.bitmap.width(); ++x) {
                const int cx = x + left, cy = y + top;
                const bool inside =
                    cx >= area.left && cx < area.right && cy >= area.top && cy < area.bottom;
                if (g.bitmap.at(x, y) && inside) cell.set(cx, cy);
            }
        font.glyphs[std::size_t(code)] = std::move(cell);
        // The map runs in code order and a blank code 0 was recorded before it, so the list
        // ascends.
        report.written.push_back(code);
    }
    return report;
}

} // namespace zk::font
