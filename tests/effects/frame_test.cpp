// What every member shares: the message loop, the pen rules and the scratch arrays.
#include <functional>
#include <vector>

#include "effects_fixture.h"

namespace zk::test {
namespace {

// Runs the same checks over a table of effect fonts, each wrapped in a lambda with one common
// signature so that a loop can call them alike. The table also records how each one leaves the
// caller's y: moved down, moved up or as it was. The tests cover an empty message, the equality of
// one long call with several short ones, 16-bit wrapping of the pen, and the contents of the
// scratch arrays that the effects share through the context. A new effect joins the first two
// checks by being added to the table.
enum class PenY { Forward, Rising, Unchanged };

using Call = std::function<void(EffectContext&, std::string_view, std::int16_t& x, std::int16_t& y,
                                std::int16_t xstep, std::int16_t ystep, std::int16_t& stepping)>;

// The pen rule describes y alone; x moves on by the x step in each case.
struct Member {
    const char* name;
    Call call;
    PenY pen;
};

// Every member with fixed colours and scales; the two stepping members use `stepping`.
const std::vector<Member>& members() {
    using S = std::string_view;
    using I = std::int16_t;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<Member> all = {
        {"KeyCapFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             KeyCapFont(c, t, x, y, xs, ys, 3);
         },
         PenY::Forward},
        {"BigTileFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             // The y step is passed on like the others, although the caller's y does not keep it.
             BigTileFont(c, t, x, y, xs, ys, 6, 14);
         },
         PenY::Unchanged},
        {"TwoToneFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             TwoToneFont(c, t, x, y, xs, ys, 15, 7);
         },
         PenY::Forward},
        {"PlateFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             PlateFont(c, t, x, y, xs, ys, 14, 1, 9);
         },
         PenY::Forward},
        {"VerticalFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             VerticalFont(c, t, x, y, xs, ys, 14);
         },
         PenY::Rising},
        {"VerticalWideFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             VerticalWideFont(c, t, x, y, xs, ys, 1);
         },
         PenY::Rising},
        {"RunningColourFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I& s) {
             // Here the stepping variable goes in by reference and the effect changes it; most of
             // the wrappers leave that parameter unnamed.
             RunningColourFont(c, t, x, y, xs, ys, 8, s);
         },
         PenY::Forward},
        {"DoubleRowFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             DoubleRowFont(c, t, x, y, xs, ys, 6);
         },
         PenY::Forward},
        {"SlantBoldFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             SlantBoldFont(c, t, x, y, xs, ys, 10);
         },
         PenY::Forward},
        {"ItalicFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             ItalicFont(c, t, x, y, xs, ys, 14, 4);
         },
         PenY::Forward},
        {"ShadedLargeFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I& s) {
             ShadedLargeFont(c, t, x, y, xs, ys, 7, s);
         },
         PenY::Forward},
        {"BubbleFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             BubbleFont(c, t, x, y, xs, ys, 9, 2);
         },
         PenY::Forward},
        {"LightsFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             LightsFont(c, t, x, y, xs, ys, 14, 12, 4);
         },
         PenY::Rising},
        {"TitleBoxFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             TitleBoxFont(c, t, x, y, xs, ys, 3, 13);
         },
         PenY::Forward},
        {"SmoothFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             SmoothFont(c, t, x, y, xs, ys, 8);
         },
         PenY::Forward},
        {"ErectorFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             ErectorFont(c, t, x, y, xs, ys, 6, 4, 2, 3);
         },
         PenY::Forward},
        {"BlockFont",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             BlockFont(c, t, x, y, xs, ys, 12, 2, 2);
         },
         PenY::Forward},
        {"BlockFont14",
         [](EffectContext& c, S t, I& x, I& y, I xs, I ys, I&) {
             BlockFont14(c, t, x, y, xs, ys, 5, 2, 2);
         },
         PenY::Forward},
    };
    return all;
}

using Frame = EffectsTest;

TEST_F(Frame, EmptyMessageDrawsNothingAndLeavesEveryVariable) {
    for (const Member& member : members()) {
        SCOPED_TRACE(member.name);
        std::int16_t x = 100, y = 200, stepping = 5;
        member.call(ctx, "", x, y, 20, 8, stepping);
        // The screen is not cleared between members, so stray pixels from one would also fail
        // those after it; SCOPED_TRACE names the first.
        EXPECT_TRUE(screen().empty());
        EXPECT_EQ(x, 100);
        EXPECT_EQ(y, 200);
        EXPECT_EQ(stepping, 5);
    }
}

// Two characters in one call draw what two one-character calls draw at the stepped pens,
// and the caller's variables end where each member's rule puts them.
TEST_F(Frame, PenMovesInTheCallersVariablesAfterEveryCharacter) {
    constexpr std::int16_t kXstep = 20, kYstep = 8;
    for (const Member& member : members()) {
        SCOPED_TRACE(member.name);
        // Unchanged takes the downward step too: the second glyph of such a member is still drawn
        // at 208, and only the caller's y ends at 200.
        const int dy = member.pen == PenY::Rising ? -kYstep : kYstep;

        clear();
        std::int16_t x = 100, y = 200, stepping = 3;
        member.call(ctx, "A", x, y, kXstep, kYstep, stepping);
        // Without this, a member that drew nothing would pass the comparison of two empty screens.
        ASSERT_FALSE(screen().empty());
        // The second pen is worked out here and not taken from the first call, so a wrong pen
        // cannot cancel itself out. The stepping colour does carry over, as it would inside one
        // call.
        std::int16_t x2 = 120, y2 = std::int16_t(200 + dy);
        member.call(ctx, "B", x2, y2, kXstep, kYstep, stepping);
        const Screen apart = screen();
        const std::int16_t steppingApart = stepping;

        clear();
        x = 100, y = 200, stepping = 3;
        member.call(ctx, "AB", x, y, kXstep, kYstep, stepping);
        // Map equality covers position and colour, so a pixel missing, added or recoloured in
        // either drawing fails.
        EXPECT_EQ(screen(), apart);
        EXPECT_EQ(stepping, steppingApart);
        EXPECT_EQ(x, 140);
        // Two characters at a step of 8 give 200 + 16 or 200 - 16.
        const int expectedY = member.pen == PenY::Forward  ? 216
                              : member.pen == PenY::Rising ? 184
                                                           : 200;
        EXPECT_EQ(y, expectedY);
    }
}

TEST_F(Frame, PenArithmeticWrapsAt16Bits) {
    std::int16_t x = 32760, y = -32760;
    // A rising font tests both directions at once. x is 32760 + 20 = 32780, which wraps to -32756;
    // y is -32760 - 20 = -32780, which wraps to 32756.
    VerticalFont(ctx, "AA", x, y, 10, 10, 14);
    EXPECT_EQ(x, -32756);
    EXPECT_EQ(y, 32756);
}

// Row 0 and the columns -1 and 8 of the glyph matrix are never written, so they keep
// reading as clear neighbours; the bit-row array holds the last row read.
TEST_F(Frame, ScratchArraysKeepTheirBorderClear) {
    const std::string full(1, char(kFull));
    // Makes the 8x14 source the fixture's table, where the full glyph has all 14 rows set.
    use8x14Fixture();
    std::int16_t x = 10, y = 10;
    // The four calls share x and y, so the glyphs land 30 columns apart, at 10, 40, 70 and 100.
    SmoothFont(ctx, full, x, y, 30, 0, 8);
    ErectorFont(ctx, full, x, y, 30, 0, 6, 4, 2, 2);
    BlockFont(ctx, full, x, y, 30, 0, 12, 2, 2);
    BlockFont14(ctx, full, x, y, 30, 0, 5, 2, 2);
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(scratch.glyph[0][k], 0) << k;
    for (std::size_t r = 1; r < 16; ++r) {
        EXPECT_EQ(scratch.glyph[r][0], 0) << r;
        EXPECT_EQ(scratch.glyph[r][9], 0) << r;
        // Index k stands for glyph column k - 1, and a set cell holds the value of its bit, not 1:
        // k = 1 gives 80h and k = 8 gives 01h.
        for (std::size_t k = 1; k < 9; ++k) EXPECT_EQ(scratch.glyph[r][k], 0x100 >> k);
    }

    LightsFont(ctx, "B", x, y, 30, 0, 14, 12, 4); // row 15 of B: 0x40
    // Unlike the matrix, this array has no border: index 0 is the leftmost column, so 40h sits at
    // index 1. The zeros around it show that nothing is left over from the rows read before.
    EXPECT_EQ(scratch.bitRow, (std::array<std::int16_t, 8>{0, 0x40, 0, 0, 0, 0, 0, 0}));
}

} // namespace
} // namespace zk::test
