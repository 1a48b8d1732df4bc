/*
 * Runs the chart, map and text window scenes on an emulated machine and examines the screens at
 * their key waits. A watching host copies pixels and palette at each wait and decides whether the
 * run goes on. The copies are then compared with each other, with fixed values, or with text drawn
 * afresh on a second machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "demo/scenes/scenes.h"
#include "engine/engine.h"
#include "engine/renderers.h"
#include "platform/basic.h"
#include "watch_run.h"

namespace zk::scene_test {
namespace {

// The screens at the first waits of the scenes from `scene` on.
std::vector<Screen> screensFrom(int scene, int waits) {
    Machine m(demoConfig());
    ProgramState s(m);
    WatchingHost host;
    std::vector<Screen> shown;
    // The screen is stored before the decision, so the last wait is included. With `waits` 2,
    // index 0 continues and index 1 stops, giving two screens.
    host.beforeKey = [&](Machine& mm, int index) {
        shown.push_back(screenOf(mm));
        return index + 1 < waits;
    };
    runFrom(s, host, scene);
    return shown;
}

// The map scene as the script reaches it, then once more after colour 5 of the saved
// palette was changed: the restore must take the palette buffer on either path.
Screen mapWithMarkedPalette(MachineConfig config, std::int16_t& cacheFlag) {
    Machine m(config);
    ProgramState s(m);
    WatchingHost host;
    Screen shown;
    // Serves both runs: each ends at its first wait, and the second overwrites the screen of the
    // first.
    host.beforeKey = [&](Machine& mm, int) {
        shown = screenOf(mm);
        return false;
    };
    runFrom(s, host, 8);
    // A palette entry takes three bytes, so colour 5 starts at offset 15; it becomes {1, 2, 3}.
    for (std::uint16_t k = 0; k < 3; ++k)
        m.memory.write8(s.paletteBuffer, std::uint16_t(15 + k), std::uint8_t(1 + k));
    // The scene is called directly here, without runFrom, so the host has to be set by hand and
    // the StopRun that ends the scene caught.
    m.setHost(&host);
    try {
        SceneMap(s);
    } catch (const StopRun&) {
    }
    // `host` is destroyed before `m`, so the machine must not keep pointing to it.
    m.setHost(nullptr);
    cacheFlag = s.pictureCacheFlag;
    return shown;
}

TEST(MapScene, LooksTheSameWhenThePictureIsLoadedAgain) {
    std::int16_t cachedFlag = 0, loadedFlag = 0;
    const Screen cached = mapWithMarkedPalette(demoConfig(), cachedFlag);
    MachineConfig small = demoConfig();
    // A paragraph is 16 bytes, so this is 200 KB.
    small.heapParagraphs = 200 * 64; // the font buffers leave less than the cache needs
    const Screen loaded = mapWithMarkedPalette(small, loadedFlag);
    // The two flags prove that the runs took different paths; without that, equal screens would
    // say nothing.
    EXPECT_EQ(cachedFlag, -1);
    EXPECT_EQ(loadedFlag, 0);
    EXPECT_TRUE(cached == loaded);
    EXPECT_EQ(loaded.dac[5], (Vga::DacEntry{1, 2, 3}));
    EXPECT_EQ(loaded.dac[14], (Vga::DacEntry{60, 44, 28}));
    EXPECT_EQ(loaded.dac[12], (Vga::DacEntry{40, 0, 0})); // the marker's red
}

TEST(TextWindowScene, FirstWindowCoversItsWrappedText) {
    // 347 characters at 36 a line: 14 lines, three of them paragraph gaps.
    const auto shown = screensFrom(8, 2);
    ASSERT_EQ(shown.size(), 2u);
    // Starts inside out, so the first differing pixel sets all four edges. If nothing differed,
    // `right` and `bottom` would stay -1 and fail.
    int left = 640, top = 480, right = -1, bottom = -1;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const std::size_t i = std::size_t(y * 640 + x);
            if (shown[0].pixels[i] == shown[1].pixels[i]) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // The edges are inclusive: columns 100 to 438 and rows 100 to 316 make a box of 339 by 217.
    EXPECT_EQ(left, 100);
    EXPECT_EQ(top, 100);
    EXPECT_EQ(right, 438);
    EXPECT_EQ(bottom, 316);
    EXPECT_EQ(shown[1].pixels[102 * 640 + 200], 14); // the frame
}

TEST(ChartScene, TickLabelsKeepTheirLeadingSpace) {
    const auto shown = screensFrom(7, 1);
    ASSERT_EQ(shown.size(), 1u);
    struct Label {
        int value, col, row, xstep;
    };
    std::vector<Label> labels;
    // The tick at x = 100 reads " 100" and starts at column 82. On the other axis, y = 80 is
    // labelled 106 at column 64, row 76.
    for (int x = 100; x <= 540; x += 40) labels.push_back({x, x - 18, 388, 7});
    for (int y = 80; y <= 360; y += 40) labels.push_back({y + 26, 64, y - 4, 8});

    for (const Label& l : labels) {
        // A fresh machine for each label, so the reference screen holds that text alone.
        Machine ref;
        ref.basic.screen(12);
        Engine e(ref);
        std::int16_t col = std::int16_t(l.col), row = std::int16_t(l.row);
        const std::string text = str(l.value);
        // One space and three digits; the scan width of four steps below depends on it.
        ASSERT_EQ(text.size(), 4u);
        ZK8x8(e, text, col, row, std::int16_t(l.xstep), 0, 13);
        for (int y = l.row; y < l.row + 8; ++y)
            for (int x = l.col; x < l.col + 4 * l.xstep; ++x) {
                // Where the reference has no ink the chart must show its ground, 8. The cell of
                // the leading space is compared too, so a label drawn without it would be shifted
                // and fail.
                const int want = pixel(ref, x, y) == 13 ? 13 : 8;
                ASSERT_EQ(shown[0].pixels[std::size_t(y * 640 + x)], want)
                    << "label " << text << " at " << x << "," << y;
            }
    }
}

} // namespace
} // namespace zk::scene_test
