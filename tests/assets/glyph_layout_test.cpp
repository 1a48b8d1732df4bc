// Mapping codes to source glyphs, effects, placement in the cell, trims and box drawing.
#include "font/bitmap_ops.h"
#include "font/box_drawing.h"
#include "font/cp437.h"
#include "font/glyph_placer.h"
#include "font/trims.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zk::font {
namespace {

// The advance is wider than the ink and the ink is off its middle, so centring by advance and
// centring by ink give different columns.
SourceGlyph dot(int advance = 6) { // one pixel standing on the baseline at x = 2
    SourceGlyph g;
    g.bitmap = Bitmap(1, 1);
    g.bitmap.set(0, 0);
    g.xOffset = 2;
    g.advance = advance;
    return g;
}

// Ascent 12 and descent 4 add up to the 16 rows of the cells used below. A code listed twice keeps
// its last glyph.
SourceFont fontOf(std::initializer_list<std::pair<std::uint32_t, SourceGlyph>> glyphs,
                  bool unicode) {
    SourceFont f;
    f.unicode = unicode;
    f.ascent = 12;
    f.descent = 4;
    for (const auto& [code, g] : glyphs) f.glyphs[code] = g;
    return f;
}

// Empty for a blank cell, so the tests also use the result as a yes or no for ink. The code
// indexes the cell directly, with no mapping.
std::optional<Box> inkOf(const CellFont& f, int code) {
    return f.glyphs[std::size_t(code)].inkBox();
}

// Samples the control-code graphics, plain ASCII, and the upper half with its accents, shades and
// box drawing.
TEST(Cp437, TableCoversTheGraphicsAndTheUpperHalf) {
    const auto& t = cp437ToUnicode();
    const std::pair<int, std::uint32_t> spots[] = {
        {1, 0x263A}, {7, 0x2022},   {14, 0x266B},  {31, 0x25BC},  {65, 'A'},   {127, 0x2302},
        {128, 0xC7}, {176, 0x2591}, {205, 0x2550}, {219, 0x2588}, {225, 0xDF}, {255, 0xA0},
    };
    for (const auto& [code, cp] : spots) EXPECT_EQ(t[std::size_t(code)], cp) << code;
}

// The source holds a glyph at 0 on purpose: mapped through the code page, cell 0 must stay blank
// even so. The same glyph then shows up under direct mapping.
TEST(Placer, MapsUnicodeSourcesThroughTheCodePageAndBlanksNul) {
    const auto source = fontOf({{0x2302, dot()}, {0, dot()}, {'A', dot()}}, true);
    auto font = CellFont::blank(8, 16);
    PlaceOptions o;
    o.baseline = 12;
    const auto report = placeGlyphs(font, source, o);
    EXPECT_TRUE(inkOf(font, 127));
    EXPECT_FALSE(inkOf(font, 0));
    EXPECT_FALSE(inkOf(font, 1)); // U+263A is not in the source
    // Counting to exactly 1 also catches a code that is reported twice.
    EXPECT_EQ(std::count(report.missing.begin(), report.missing.end(), 1), 1);

    // Codes are now looked up as they stand, so 127 finds nothing: the source has that shape only
    // at U+2302.
    o.mapping = Mapping::Direct;
    auto direct = CellFont::blank(8, 16);
    placeGlyphs(direct, source, o);
    EXPECT_TRUE(inkOf(direct, 0));
    EXPECT_FALSE(inkOf(direct, 127));
}

TEST(Placer, BaselineAdvanceCentringAndSmallCapitals) {
    const auto source = fontOf({{'A', dot(6)}}, false);
    auto font = CellFont::blank(8, 16);
    PlaceOptions o;
    o.baseline = 12;
    o.smallCaps = true;
    // With the origin at column (8 - 6) / 2 = 1, the dot's xOffset of 2 puts it in column 3.
    // Standing on baseline 12 it fills row 11. Boxes exclude their right and bottom edges, hence
    // 3, 11, 4, 12.
    placeGlyphs(font, source, o);
    // The advance box (6 wide) is centred in 8 columns, so the origin is column 1.
    EXPECT_EQ(inkOf(font, 'A'), (Box{3, 11, 4, 12}));
    // The source has no 'a' at all, so the lower-case cell can only have come from the capital.
    EXPECT_EQ(font.glyphs['a'], font.glyphs['A']);

    // Centring by ink ignores advance and xOffset: one pixel in an area 5 wide lands in column (5
    // - 1) / 2 = 2.
    o.halign = HAlign::Ink;
    o.area = Box{0, 0, 5, 16};
    // The font is reused, so an exact ink box also proves that the earlier dot was erased.
    placeGlyphs(font, source, o);
    EXPECT_EQ(inkOf(font, 'A'), (Box{2, 11, 3, 12}));
}

// Ten columns cannot fit into eight, so 'W' is clipped. The dot would end at row 12 + 8 = 20 but
// is small enough to be moved up whole until its bottom is 16.
TEST(Placer, MovesGlyphsIntoTheAreaAndReportsWhatCannotFit) {
    SourceGlyph wide;
    wide.bitmap = Bitmap(10, 1);
    for (int x = 0; x < 10; ++x) wide.bitmap.set(x, 0);
    wide.advance = 10;
    SourceGlyph low = dot();
    low.yOffset = -8; // far below the baseline
    const auto source = fontOf({{'W', wide}, {'g', low}}, false);
    auto font = CellFont::blank(8, 16);
    PlaceOptions o;
    o.baseline = 12;
    const auto report = placeGlyphs(font, source, o);
    EXPECT_EQ(report.clipped, std::vector<int>{'W'});
    EXPECT_EQ(report.moved, std::vector<int>{'g'});
    EXPECT_EQ(inkOf(font, 'g')->bottom, 16);

    o.narrow = true;
    // A fresh font, so the ink can come only from the narrowed glyph. The ten columns are alike,
    // and merging two of them loses nothing.
    auto narrowed = CellFont::blank(8, 16);
    EXPECT_TRUE(placeGlyphs(narrowed, source, o).clipped.empty());
    EXPECT_EQ(inkOf(narrowed, 'W')->width(), 8);
}

// Draws a glyph from text, top row first, with '#' as ink. The first row sets the width, so the
// list must not be empty and the rows should be equally long.
SourceGlyph drawn(std::initializer_list<const char*> rows) {
    SourceGlyph g;
    g.bitmap = Bitmap(int(std::strlen(*rows.begin())), int(rows.size()));
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; row[x]; ++x) g.bitmap.set(x, y, row[x] == '#');
        ++y;
    }
    g.advance = g.bitmap.width();
    return g;
}

TEST(Effects, HollowShadowAndBold) {
    SourceGlyph g = dot();
    Effects hollow;
    hollow.hollow = true;
    // The one-pixel stroke grows by a pixel on every side, giving a 3 by 3 outline around a
    // cleared centre.
    auto w = applyEffects(toWorkGlyph(g), hollow);
    EXPECT_EQ(w.bitmap.inkBox()->width(), 3);
    const auto box = *w.bitmap.inkBox();
    EXPECT_FALSE(w.bitmap.at(box.left + 1, box.top + 1)); // the stroke itself is cleared
    hollow.roundHollow = true;
    w = applyEffects(toWorkGlyph(g), hollow);
    // The four pixels left still touch all four sides, so the box is unchanged though the corners
    // are gone.
    EXPECT_EQ(*w.bitmap.inkBox(), box); // a ring of four, its corners left out
    EXPECT_FALSE(w.bitmap.at(box.left, box.top));
    EXPECT_TRUE(w.bitmap.at(box.left + 1, box.top));

    Effects shadow;
    // The square is copied two columns right and two rows down, so glyph and shadow together span
    // 4 by 4. The shadow pixel nearest the square is left blank to keep them apart.
    shadow.shadow = Shadow{2, 2, 1};
    w = applyEffects(toWorkGlyph(drawn({"##", "##"})), shadow);
    const auto b = *w.bitmap.inkBox();
    EXPECT_EQ(b, (Box{b.left, b.top, b.left + 4, b.top + 4}));
    EXPECT_TRUE(w.bitmap.at(b.left, b.top) && w.bitmap.at(b.left + 3, b.top + 3));
    EXPECT_FALSE(w.bitmap.at(b.left + 2, b.top + 2)); // the gap

    Effects bold;
    bold.bold = true;
    w = applyEffects(toWorkGlyph(g), bold);
    EXPECT_EQ(w.bitmap.inkBox()->width(), 2);
    // The box starts out as wide as the dot's advance, 6, and grows with the stroke. Otherwise
    // bold text would be set too tight.
    EXPECT_EQ(w.boxRight, 7);
}

TEST(Effects, BoldRowsDeepenCrossbarsButNotStems) {
    // An S: its openings at the right of row 2 and the left of row 4 must stay open.
    const auto g = drawn({".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."});
    Effects e;
    e.boldRows = true;
    const auto w = applyEffects(toWorkGlyph(g), e);
    const auto ink = *w.bitmap.inkBox();
    EXPECT_EQ(ink.height(), 7); // the bottom bar grows upwards: the baseline stays
    // Reads a row relative to the ink, because effects work on a canvas where the glyph's position
    // is not fixed.
    auto row = [&](int y) {
        std::string s;
        for (int x = ink.left; x < ink.right; ++x) s += w.bitmap.at(x, ink.top + y) ? '#' : '.';
        return s;
    };
    // The top bar thickens down into row 1, the middle bar down into row 4 and the bottom bar up
    // into row 5. Row 2 keeps its single stem pixel, which leaves the opening clear.
    EXPECT_EQ(row(1), "#####");
    EXPECT_EQ(row(2), "#....");
    EXPECT_EQ(row(4), ".####");
    EXPECT_EQ(row(5), "#####");

    // A C's terminals, one row thick, thicken inwards while its opening stays open.
    const auto c = applyEffects(
        toWorkGlyph(drawn({"..####.", ".##..##", "##.....", "##.....", ".##..##", "..####."})), e);
    const auto box = *c.bitmap.inkBox();
    // Collected as text so that a failure prints both shapes row by row.
    std::vector<std::string> rows;
    for (int y = box.top; y < box.bottom; ++y) {
        rows.emplace_back();
        for (int x = box.left; x < box.right; ++x) rows.back() += c.bitmap.at(x, y) ? '#' : '.';
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"..####.", ".######", "##....#", "##.....", ".######",
                                              "..####."}));
}

TEST(Effects, ShadowsSkipCountersAndDropSpecks) {
    // A ring: with a one-pixel gap, its counter would catch a lone shadow pixel.
    const auto ring = drawn({"#####", "#...#", "#...#", "#...#", "#####"});
    Effects e;
    e.shadow = Shadow{1, 1, 1};
    const auto w = applyEffects(toWorkGlyph(ring), e);
    const auto ink = *w.bitmap.inkBox();
    // Rows and columns 1 to 3 of the ink are the ring's 3 by 3 counter, which must hold no shadow
    // at all.
    for (int y = ink.top + 1; y < ink.top + 4; ++y)
        for (int x = ink.left + 1; x < ink.left + 4; ++x) EXPECT_FALSE(w.bitmap.at(x, y));
    // A one-pixel offset leaves only the far corner outside the gap: too small to keep.
    EXPECT_EQ(ink.width(), 5);
}

TEST(Effects, NarrowingMergesTheMostAlikeColumns) {
    Bitmap m(5, 2); // columns 1 and 2 are alike; merging them keeps every stroke
    for (int x : {0, 1, 2, 4}) m.set(x, 0);
    for (int x : {0, 1, 2, 4}) m.set(x, 1);
    const auto n = narrowed(m);
    ASSERT_EQ(n.inkBox()->width(), 4);
    // The columns read 1 1 1 0 1 and become 1 1 0 1. The blank one survives as column 2, so the
    // gap between the strokes stays open.
    for (int y = 0; y < 2; ++y) {
        EXPECT_TRUE(n.at(0, y) && n.at(1, y) && !n.at(2, y) && n.at(3, y));
    }
}

TEST(Trims, FollowBlankColumnsAndTheTarget) {
    auto font = CellFont::blank(16, 24);
    // 'M' spans the cell and has no blank columns, while 'i' inks 4 of 16 and leaves 12. These are
    // the first numbers in the sums below.
    for (int x = 0; x < 16; ++x) font.glyphs['M'].set(x, 5); // full width
    for (int x = 6; x < 10; ++x) font.glyphs['i'].set(x, 5); // 12 blank columns
    const auto t = computeTrims(font, TrimTarget{20, 2});
    EXPECT_EQ(t['M'], 1); // (0 + 20 - 16 - 2) / 2
    EXPECT_EQ(t['i'], 7); // (12 + 2) / 2
    EXPECT_EQ(t[' '], 6); // blank: (20 - 8) / 2
    // The sum gives (0 + 16 - 16 - 4) / 2 = -2, and a trim does not go below 0.
    EXPECT_EQ(computeTrims(font, TrimTarget{16, 4})['M'], 0);
}

// Each box-drawing character reaches the cell edges exactly where its lines leave the
// cell, at the single or double line positions, so that neighbours join.
TEST(BoxDrawing, LinesMeetTheEdgesOnTheTracks) {
    // For each direction, 0 means no line reaches that edge, 1 a single line and 2 a double one.
    struct Arms {
        int code, up, down, left, right;
    };
    const Arms cases[] = {
        {179, 1, 1, 0, 0}, {180, 1, 1, 1, 0}, {185, 2, 2, 2, 0}, {187, 0, 2, 2, 0},
        {191, 0, 1, 1, 0}, {196, 0, 0, 1, 1}, {197, 1, 1, 1, 1}, {201, 0, 2, 0, 2},
        {206, 2, 2, 2, 2}, {209, 0, 1, 2, 2}, {213, 0, 1, 0, 2}, {214, 0, 2, 0, 1},
        {215, 2, 2, 1, 1}, {216, 1, 1, 2, 2}, {218, 0, 1, 0, 1},
    };
    for (auto size : {std::pair{8, 16}, std::pair{16, 24}}) {
        const int w = size.first, h = size.second;
        auto font = CellFont::blank(w, h);
        drawBoxCharacters(font, Box{0, 0, w, h});
        // Line thickness is an eighth of the cell, at least one pixel, and the single line is
        // centred. At 8 by 16 that gives column 3 and rows 7 to 8, at 16 by 24 columns 7 to 8 and
        // rows 10 to 12.
        const int t = std::max(1, w / 8), sx = (w - t) / 2;
        const int ty = std::max(1, h / 8), sy = (h - ty) / 2;
        // Checks a whole edge, blanks included, so stray ink fails as well as missing ink. A
        // double line runs on the two tracks beside the single one and leaves the centre blank:
        // columns 2 and 4 around 3 in an 8-wide cell.
        auto edge = [&](int style, int start, int thick, int length, auto inked) {
            for (int i = 0; i < length; ++i) {
                const bool single = i >= start && i < start + thick;
                const bool dbl = (i >= start - thick && i < start) ||
                                 (i >= start + thick && i < start + 2 * thick);
                const bool expected = style == 1 ? single : style == 2 ? dbl : false;
                if (inked(i) != expected) return false;
            }
            return true;
        };
        for (const auto& a : cases) {
            const auto& g = font.glyphs[std::size_t(a.code)];
            EXPECT_TRUE(edge(a.up, sx, t, w, [&](int x) { return g.at(x, 0); }))
                << a.code << " top " << w;
            EXPECT_TRUE(edge(a.down, sx, t, w, [&](int x) { return g.at(x, h - 1); }))
                << a.code << " bottom " << w;
            EXPECT_TRUE(edge(a.left, sy, ty, h, [&](int y) { return g.at(0, y); }))
                << a.code << " left " << w;
            EXPECT_TRUE(edge(a.right, sy, ty, h, [&](int y) { return g.at(w - 1, y); }))
                << a.code << " right " << w;
        }
        // The full block must touch all four edges, and the lower half block must start exactly at
        // half the height.
        EXPECT_EQ(font.glyphs[219].inkBox(), (Box{0, 0, w, h}));
        EXPECT_EQ(font.glyphs[220].inkBox(), (Box{0, h / 2, w, h}));
    }
}

} // namespace
} // namespace zk::font
