#include <gtest/gtest.h>

#include <numeric>

#include "demo/scenes/scene_zoom.h"
#include "demo/scenes/scenes.h"
#include "late_scenes_fixture.h"
#include "platform/bios.h"

namespace zk::test {
namespace {

TEST(ZoomStep, RoundsHalfToEven) {
    struct Row {
        int i;
        std::int16_t x, pitch;
    };
    // Ties: 269.5, 192.5 and 38.5 for x; 8.5, 42.5 and 127.5 for the pitch.
    const Row rows[] = {{1, 289, 8},  {2, 270, 17},  {3, 250, 26},  {5, 212, 42},
                        {6, 192, 51}, {10, 116, 85}, {14, 38, 119}, {15, 19, 128}};
    for (const Row& r : rows) {
        const ZoomStep step = zoomStep(r.i);
        EXPECT_EQ(step.x, r.x) << "i = " << r.i;
        EXPECT_EQ(step.pitch, r.pitch) << "i = " << r.i;
    }
}

class LargeLettersTest : public LateSceneTest {
  protected:
    // The loop's call count as the counter's arithmetic gives it: every drawn glyph row moves
    // the counter on by one (16 wraps to 0), so a call adds the text's drawn rows modulo 16
    // and the loop adds one. It stops once the counter reaches 16, after one more call.
    int expectedCalls(std::string_view text) {
        int drawnRows = 0;
        for (unsigned char ch : text)
            for (int r = 0; r < 8; ++r)
                if (m.memory.read8(Bios::kRom8x8Segment,
                                   std::uint16_t(Bios::kRom8x8Offset + 8 * ch + r)))
                    ++drawnRows;
        const int step = (drawnRows + 1) % 16;
        return 16 / std::gcd(step, 16) + 1;
    }
};

TEST_F(LargeLettersTest, RunningColourPassFollowsTheSharedCounter) {
    for (std::string_view text : {kEndless, std::string_view("E"), std::string_view("-"),
                                  std::string_view("POSSILITIES!")}) {
        m.basic.cls();
        EXPECT_EQ(RunningColourPass(s, text), expectedCalls(text)) << text;
    }
    // Glyphs the loop is not a fixed 17 calls for.
    EXPECT_EQ(expectedCalls("E"), 3);
    EXPECT_EQ(expectedCalls("POSSILITIES!"), 5);
}

TEST_F(LargeLettersTest, RunningColourPassEndsOnAColourThatNeverWraps) {
    RunningColourPass(s, kEndless);
    // The last call started at 16: every second line is colour 15, the first lines colour 8.
    const Extent first = extent(8, 430, 445, 310, 639);
    const Extent second = extent(15, 430, 445, 310, 639);
    EXPECT_GT(first.count, 0);
    EXPECT_EQ(second.count, first.count);
    EXPECT_EQ(first.top % 2, 0);
    EXPECT_EQ(second.top % 2, 1);
    int others = 0;
    for (int y = 430; y <= 445; ++y)
        for (int x = 310; x < 640; ++x)
            if (const int clr = m.basic.point(x, y); clr != 0 && clr != 8 && clr != 15) ++others;
    EXPECT_EQ(others, 0);
}

using OrderingTest = LateSceneTest;

TEST_F(OrderingTest, MakersNameContinuesTheOrderingLine) {
    SceneHowToOrder(s);
    const Extent line = extent(12, 88, 115);
    const Extent name = extent(4, 86, 116);
    ASSERT_GT(name.count, 0);
    EXPECT_LT(line.right, 230);
    EXPECT_GE(name.left, 230);
    EXPECT_LE(name.left, 233);
}

TEST_F(OrderingTest, PackageRowsStopAtTheSeventeenthFile) {
    ScenePackageContents(s);
    const Extent names = extent(13);
    EXPECT_GE(names.top, 36);
    EXPECT_LE(names.top, 36 + 15);
    EXPECT_LE(names.bottom, 388 + 15);
    EXPECT_GE(names.bottom, 388);
    const Extent plus = extent(12);
    EXPECT_GE(plus.top, 417);
    EXPECT_LE(plus.bottom, 417 + 15);
    const Extent source = extent(15);
    EXPECT_GE(source.top, 457);
    EXPECT_LE(source.bottom, 457 + 15);
}

TEST_F(OrderingTest, AttributionsFollowTheirQuotations) {
    SceneUserQuotes(s);
    struct Last {
        int row, clr;
    };
    // The last line of each quotation.
    const Last lasts[] = {{62, 13},  {92, 12},  {140, 13}, {170, 12}, {200, 13}, {230, 12},
                          {260, 13}, {308, 12}, {356, 13}, {404, 12}, {434, 13}};
    for (const Last& q : lasts) {
        // Inside the frame, left of the slogan at x 360 on the short lines.
        const Extent quote = extent(q.clr, q.row, q.row + 15, 1, 638);
        const Extent by = extent(7, q.row + 2, q.row + 15, 1, 638);
        ASSERT_GT(by.count, 0) << "row " << q.row;
        EXPECT_GT(by.left, quote.right) << "row " << q.row;
        EXPECT_LT(by.left, quote.right + 24) << "row " << q.row;
    }
}

TEST_F(OrderingTest, TelephoneNumberContinuesTheSentenceTenLinesHigher) {
    ScenePriceAndAddress(s);
    const Extent sentence = extent(1, 302, 315);
    const Extent number = extent(7, 292, 319);
    ASSERT_GT(number.count, 0);
    EXPECT_LT(sentence.right, 260);
    EXPECT_GE(number.left, 260);
    EXPECT_LE(number.left, 263);
    EXPECT_GE(number.top, 292);
}

} // namespace
} // namespace zk::test
