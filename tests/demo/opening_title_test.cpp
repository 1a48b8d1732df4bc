#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "demo/scenes/scene_title.h"
#include "key_feeder.h"
#include "picture/vgxload.h"

namespace zk::test {
namespace {

TEST(OpeningScenes, GroundRingAndFontSources) {
    SceneRun run;
    run.reach(1);
    std::vector<int> afterPrint;
    run.keys.after(1, kEnter, [&](Machine& m) { afterPrint = screenPixels(m); });
    run.run(1);
    // Nothing is printed over these: the ground, the ring's bottom and its unfilled inside.
    EXPECT_EQ(afterPrint[std::size_t(400 * 640 + 10)], 8);
    EXPECT_EQ(afterPrint[std::size_t(370 * 640 + 320)], 12);
    EXPECT_EQ(afterPrint[std::size_t(300 * 640 + 320)], 0);

    const FontState& f = run.s.fonts;
    EXPECT_EQ(f.saved16.seg, f.current.seg);
    EXPECT_EQ(f.saved16.off, f.current.off);
    EXPECT_NE(f.rom14.seg, 0);

    std::vector<int> afterEngine;
    run.keys.after(1, kEnter, [&](Machine& m) { afterEngine = screenPixels(m); });
    run.run(2);
    // The engine sets glyph pixels only: the ground and the ring show between the strokes.
    int glyph = 0, ground = 0;
    for (std::size_t i = 0; i < afterPrint.size(); ++i) {
        if (afterEngine[i] == afterPrint[i]) {
            ground += (i / 640 >= 340 && i / 640 < 372 && afterPrint[i] == 8);
            continue;
        }
        ASSERT_EQ(afterEngine[i], 14) << "pixel " << i % 640 << "," << i / 640;
        ASSERT_GE(i / 640, 340u);
        ASSERT_LT(i / 640, 372u);
        ++glyph;
    }
    EXPECT_GT(glyph, 500);
    EXPECT_GT(ground, 5000);
}

TEST(OpeningScenes, EscAtEachPauseShowsTheSceneUntilOneMoreKey) {
    for (int scene = 1; scene <= 4; ++scene) {
        SCOPED_TRACE(scene);
        SceneRun run;
        run.reach(scene);
        std::vector<int> atPause, atLastKey;
        int modeAtLastKey = -1;
        run.keys.after(1, kEsc, [&](Machine& m) { atPause = screenPixels(m); });
        run.keys.after(1, kRight, [&](Machine& m) {
            atLastKey = screenPixels(m);
            modeAtLastKey = m.basic.screenMode();
        });
        EXPECT_THROW(run.run(scene), ProgramEnd);
        EXPECT_TRUE(run.keys.used());
        EXPECT_EQ(modeAtLastKey, 12);
        EXPECT_EQ(atLastKey, atPause);
        EXPECT_EQ(run.m.basic.screenMode(), 0);
    }
}

TEST(OpeningScenes, ExtendedKeyAtAPauseContinues) {
    SceneRun run;
    run.reach(2);
    run.keys.after(1, Key{0, 0x01}); // a zero character, then the scan code ESC has
    EXPECT_NO_THROW(run.run(2));
    EXPECT_EQ(run.m.basic.screenMode(), 12);
}

TEST(SpreadingTitle, StartColumnsRoundHalfToEven) {
    struct Case {
        std::int16_t pitch, column;
    };
    // 324 - 33 i / 2: the odd pitches land on halves.
    constexpr Case kCases[] = {{1, 308}, {2, 291}, {3, 274}, {5, 242}, {8, 192}, {15, 76}};
    for (const Case& c : kCases) EXPECT_EQ(spreadTitleColumn(c.pitch), c.column) << c.pitch;
}

TEST(SpreadingTitle, ShadowUpLeftOfTheRedLine) {
    SceneRun run;
    run.reach(3);
    std::vector<int> px;
    run.keys.after(1, kEnter, [&](Machine& m) { px = screenPixels(m); });
    run.run(3);
    // The last frame, pitch 15 from column 76: red glyph pixels sit one pixel right and down
    // of black ones, over the grey bar.
    int red = 0, shadowed = 0;
    for (int y = 401; y < 417; ++y)
        for (int x = 77; x < 580; ++x) {
            if (px[std::size_t(y * 640 + x)] != 4) continue;
            ++red;
            const int upLeft = px[std::size_t((y - 1) * 640 + x - 1)];
            shadowed += upLeft == 0 || upLeft == 4;
        }
    EXPECT_GT(red, 200);
    EXPECT_EQ(shadowed, red);
    EXPECT_EQ(px[std::size_t(407 * 640 + 62)], 7); // the bar left of the line
}

// The far heap as the title page finds it holds the start-up's buffers and `spare` more
// paragraphs.
std::uint32_t heapWithSpare(std::uint32_t spareParagraphs) {
    constexpr std::uint32_t kProbe = 20000;
    Machine probe(demoConfig(kProbe));
    ProgramState s(probe);
    createBuffers(s);
    const auto used = kProbe - std::uint32_t(probe.basic.fre()) / 16;
    return used + spareParagraphs;
}

TEST(PictureCache, MadeOnlyAboveTheThresholdAndWhenAllFourFit) {
    struct Case {
        std::uint32_t spareParagraphs;
        std::int16_t flag;
    };
    // 152992 and 153008 bytes free, then exactly four buffers' worth.
    constexpr Case kCases[] = {{9562, 0}, {9563, 0}, {4 * 2401, -1}};
    std::vector<std::vector<int>> pages;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.spareParagraphs);
        SceneRun run(heapWithSpare(c.spareParagraphs));
        run.reach(4);
        std::int32_t freeAtPause = 0;
        run.keys.after(1, kEnter, [&](Machine& m) {
            pages.push_back(screenPixels(m));
            freeAtPause = m.basic.fre();
        });
        run.run(4);
        EXPECT_EQ(run.s.pictureCacheFlag, c.flag);
        if (c.flag == 0) {
            // Nothing is kept, not even the buffers that could be made.
            EXPECT_EQ(freeAtPause, std::int32_t(c.spareParagraphs * 16));
        } else {
            EXPECT_EQ(freeAtPause, 0);
        }
    }
    // The page is the same with or without the cache.
    EXPECT_EQ(pages[0], pages[2]);
    EXPECT_EQ(pages[1], pages[2]);
}

TEST(PictureCache, ThresholdIsStrict) {
    Machine m(demoConfig());
    ProgramState s(m);
    m.basic.screen(12);
    const std::int32_t before = m.basic.fre();
    ASSERT_GT(before, 200000);
    makePictureCache(s, 153000);
    EXPECT_EQ(s.pictureCacheFlag, 0);
    EXPECT_EQ(m.basic.fre(), before);

    makePictureCache(s, 153001);
    EXPECT_EQ(s.pictureCacheFlag, -1);
}

TEST(PictureCache, HoldsTheFourPlanesOfThePicture) {
    SceneRun run;
    run.reach(4);
    run.keys.after(1, kEnter);
    run.run(4);
    ASSERT_EQ(run.s.pictureCacheFlag, -1);

    // The cache is filled before the title is drawn: it holds the picture alone.
    Machine bare(demoConfig());
    bare.basic.screen(12);
    VGXLOAD(bare, "LASSEN3", 1);
    for (std::uint32_t k = 0; k < 4; ++k) {
        std::vector<std::uint8_t> cached(38400), shown(38400);
        for (std::uint16_t off = 0; off < 38400; ++off) {
            cached[off] = run.m.memory.read8(run.s.pictureCache[k], off);
            shown[off] = std::uint8_t(bare.vga.planes()[off] >> (8 * k));
        }
        EXPECT_EQ(cached, shown) << "plane " << k;
    }
}

} // namespace
} // namespace zk::test
