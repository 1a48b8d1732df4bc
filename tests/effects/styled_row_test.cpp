// Styled-row fonts: each row one to three lines styled with the row's own pattern.
#include <functional>
#include <vector>

#include "effects_fixture.h"

namespace zk::test {
namespace {

using StyledRow = EffectsTest;

// One character whose only row in range is row 3 (columns 0 and 7 set), at (100, 200).
TEST_F(StyledRow, RowGeometryOfEachMember) {
    struct Case {
        const char* name;
        std::function<void(EffectContext&, std::int16_t&, std::int16_t&)> draw;
        Screen expected;
    };
    const std::string r(1, char(kOneRow));
    std::int16_t stepping = 5;
    const std::vector<Case> cases = {
        // Doubled row C003h laid from x: pixels x, x + 1 and x + 14 (bit 0 falls off).
        {"TwoToneFont",
         [&](EffectContext& c, std::int16_t& x, std::int16_t& y) {
             TwoToneFont(c, r, x, y, 0, 0, 4, 12);
         },
         Expect{}
             .dots({{100, 206}, {101, 206}, {114, 206}, {100, 207}, {101, 207}, {114, 207}}, 12)
             .s},
        {"PlateFont",
         [&](EffectContext& c, std::int16_t& x, std::int16_t& y) {
             PlateFont(c, r, x, y, 0, 0, 4, 1, 2);
         },
         Expect{}
             .box(100, 201, 117, 228, 1)
             .box(101, 200, 118, 200, 2)
             .box(118, 200, 118, 227, 2)
             .dots({{102, 208}, {103, 208}, {116, 208}, {102, 209}, {103, 209}, {116, 209}}, 4)
             .s},
        // Shifted row laid upward from y + 7: column 0 on y + 6, column 7 not shown.
        {"VerticalFont",
         [&](EffectContext& c, std::int16_t& x, std::int16_t& y) {
             VerticalFont(c, r, x, y, 0, 0, 5);
         },
         Expect{}.dot(103, 206, 5).s},
        {"VerticalWideFont",
         [&](EffectContext& c, std::int16_t& x, std::int16_t& y) {
             VerticalWideFont(c, r, x, y, 0, 0, 5);
         },
         Expect{}.dots({{106, 206}, {107, 206}}, 5).s},
        // Sixteen pixels: column 7 whole.
        {"DoubleRowFont",
         [&](EffectContext& c, std::int16_t& x, std::int16_t& y) {
             DoubleRowFont(c, r, x, y, 0, 0, 6);
         },
         Expect{}
             .dots({{100, 206},
                    {101, 206},
                    {114, 206},
                    {115, 206},
                    {100, 207},
                    {101, 207},
                    {114, 207},
                    {115, 207}},
                   6)
             .s},
        // Three strokes from (97, 213 + i) rising to (112, 209 + i).
        {"SlantBoldFont",
         [&](EffectContext& c, std::int16_t& x, std::int16_t& y) {
             SlantBoldFont(c, r, x, y, 0, 0, 7);
         },
         Expect{}
             .dots({{97, 213},
                    {98, 212},
                    {111, 209},
                    {112, 209},
                    {97, 214},
                    {98, 213},
                    {111, 210},
                    {112, 210},
                    {97, 215},
                    {98, 214},
                    {111, 211},
                    {112, 211}},
                   7)
             .s},
        // Nine-pixel strokes from (100, 212) and (100, 213): bit 15 clear on pixel x.
        {"ItalicFont",
         [&](EffectContext& c, std::int16_t& x, std::int16_t& y) {
             ItalicFont(c, r, x, y, 0, 0, 9, 10);
         },
         Expect{}.dots({{101, 211}, {108, 206}}, 9).dots({{101, 212}, {108, 207}}, 10).s},
        // Row word 8001h over x + 2 to x + 17: grey, stepping colour, base colour.
        {"ShadedLargeFont",
         [&](EffectContext& c, std::int16_t& x, std::int16_t& y) {
             ShadedLargeFont(c, r, x, y, 0, 0, 3, stepping);
         },
         Expect{}
             .dots({{102, 209}, {117, 209}}, 8)
             .dots({{102, 210}, {117, 210}}, 5)
             .dots({{102, 211}, {117, 211}}, 3)
             .s},
    };
    use8x14Fixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        std::int16_t x = 100, y = 200;
        c.draw(ctx, x, y);
        EXPECT_EQ(screen(), c.expected);
    }
    EXPECT_EQ(stepping, 6);
}

TEST_F(StyledRow, TwoToneSplitsUpperSevenAndLowerFiveRows) {
    use8x14Fixture();
    std::int16_t x = 40, y = 60;
    TwoToneFont(ctx, std::string(1, char(kFull)), x, y, 16, 0, 4, 13);
    EXPECT_EQ(screen(), Expect{}.box(40, 62, 54, 75, 13).box(40, 76, 54, 85, 4).s);
}

// The colour of each drawn row's stepping line, one scan line below the row's first line
// (drawn in 8 by both members), read on a ground of colour 9 so that colour 0 shows.
std::vector<int> steppingColours(const Screen& s, int y, const std::vector<int>& rows,
                                 int rowPitch) {
    std::vector<int> colours;
    for (int r : rows) {
        const int top = y + rowPitch * r;
        int colour = -1;
        for (int x = 100; x < 120 && colour == -1; ++x) {
            auto first = s.find({x, top});
            if (first == s.end() || first->second != 8) continue;
            auto second = s.find({x, top + 1});
            colour = second == s.end() ? 0 : second->second;
        }
        colours.push_back(colour);
    }
    return colours;
}

TEST_F(StyledRow, RunningColourStepsOnDrawnRowsAndWrapsAt16Only) {
    // The ROM 8x8 double quote has exactly three rows that are not 0.
    std::vector<int> rows;
    for (int r = 0; r < 8; ++r)
        if (m.memory.read8(0xF000, std::uint16_t(0xFA6E + 8 * '"' + r)) != 0) rows.push_back(r);
    ASSERT_EQ(rows.size(), 3u);

    struct Case {
        std::int16_t start;
        std::vector<int> shown;
        std::int16_t after;
    };
    const std::vector<Case> cases = {
        {14, {14, 15, 0}, 1}, {16, {15, 15, 15}, 19}, // past 16 it only counts up, drawn as 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        m.basic.line(90, 90, 140, 180, 9, LineKind::FilledBox);
        std::int16_t x = 100, y = 100, stepping = c.start;
        RunningColourFont(ctx, "\"", x, y, 16, 0, 8, stepping);
        EXPECT_EQ(steppingColours(screen(), 100, rows, 2), c.shown);
        EXPECT_EQ(stepping, c.after);
    }
}

TEST_F(StyledRow, ShadedLargeStepsOnDrawnRowsAndWrapsFrom17) {
    // Two rows in range and one below row 15, which is neither drawn nor counted.
    const std::uint8_t code = 'S';
    put16x24(font24, code, 2, 0xFFFF);
    put16x24(font24, code, 9, 0xFFFF);
    put16x24(font24, code, 20, 0xFFFF);
    struct Case {
        std::int16_t start;
        std::vector<int> shown;
        std::int16_t after;
    };
    const std::vector<Case> cases = {
        {15, {15, 15}, 0}, // 16 is used, drawn as 15
        {14, {14, 15}, 16},
        {16, {15, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        m.basic.line(90, 90, 140, 180, 9, LineKind::FilledBox);
        std::int16_t x = 100, y = 100, stepping = c.start;
        ShadedLargeFont(ctx, "S", x, y, 20, 0, 3, stepping);
        const Screen s = screen();
        EXPECT_EQ(steppingColours(s, 100, {2, 9}, 3), c.shown);
        EXPECT_EQ(stepping, c.after);
        EXPECT_EQ(s.count({102, 100 + 3 * 20}), 1u); // ground only: row 20 not drawn
        EXPECT_EQ(s.at({102, 100 + 3 * 20}), 9);
    }
}

// The two members that read the segment alone ignore the current source's offset.
TEST_F(StyledRow, SegmentReadersIgnoreTheSourceOffset) {
    struct Case {
        const char* name;
        std::function<void(EffectContext&, std::int16_t&, std::int16_t&)> draw;
    };
    const std::vector<Case> cases = {
        {"SlantBoldFont", [](EffectContext& c, std::int16_t& x,
                             std::int16_t& y) { SlantBoldFont(c, "AB", x, y, 18, 0, 10); }},
        {"ItalicFont", [](EffectContext& c, std::int16_t& x,
                          std::int16_t& y) { ItalicFont(c, "AB", x, y, 12, 0, 14, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        fonts.current.off = 0;
        std::int16_t x = 100, y = 100;
        c.draw(ctx, x, y);
        const Screen atZero = screen();
        ASSERT_FALSE(atZero.empty());

        clear();
        fonts.current.off = 5;
        x = 100, y = 100;
        c.draw(ctx, x, y);
        EXPECT_EQ(screen(), atZero);
    }
}

} // namespace
} // namespace zk::test
