// The benchmark's baselines must draw exactly what the renderers draw, or their ratios mean
// nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "bench/text_baselines.h"

namespace zk::bench {
namespace {

// The renderer's screen as one colour number per pixel.
std::vector<std::uint8_t> colours(const BitPlanes& planes) {
    std::vector<std::uint8_t> out(std::size_t(kWidth * kHeight), 0);
    for (int i = 0; i < kWidth * kHeight; ++i)
        for (std::size_t q = 0; q < 4; ++q)
            if (planes[q][std::size_t(i / 8)] & (0x80 >> (i % 8)))
                out[std::size_t(i)] |= std::uint8_t(1 << q);
    return out;
}

template <Cell C>
void expectBaselinesMatch(const char* name, int x, int y) {
    SCOPED_TRACE(name);
    Scene scene;
    const NamedRenderer* r = findRenderer(name);
    ASSERT_NE(r, nullptr);
    scene.drawRenderer(*r, C, x, y);
    BitPlanes drawn = makeBitPlanes();
    for (std::size_t i = 0; i < drawn[0].size(); ++i)
        for (std::size_t q = 0; q < 4; ++q)
            drawn[q][i] = std::uint8_t(scene.m.vga.planes()[i] >> (8 * q));
    const HostFont& font = scene.fontFor(C);
    std::vector<std::uint8_t> perPixel(std::size_t(kWidth * kHeight), 0), masked = perPixel;
    BitPlanes planar = makeBitPlanes();
    drawPerPixel<C>(perPixel.data(), font, x, y, kColour);
    drawMaskTable<C>(masked.data(), font, x, y, kColour);
    drawPlanar<C>(planar, font, x, y, kColour);
    const std::vector<std::uint8_t> expected = colours(drawn);
    EXPECT_NE(std::count(expected.begin(), expected.end(), kColour), 0);
    EXPECT_EQ(perPixel, expected);
    EXPECT_EQ(masked, expected);
    EXPECT_EQ(planar, drawn);
}

TEST(TextBaselines, DrawTheRenderersPixels) {
    // An odd pen column, so every shift of the byte columns is drawn.
    expectBaselinesMatch<Cell{8, 16, 1, 1, 1, Trims::None}>("ZK8x16", 3, 17);
    expectBaselinesMatch<Cell{8, 16, 1, 1, 1, Trims::Narrow}>("ZK8x16P", 5, 100);
    expectBaselinesMatch<Cell{8, 14, 2, 1, 3, Trims::Wide}>("ZK8x14WS3P", 1, 200);
    expectBaselinesMatch<Cell{8, 8, 2, 2, 2, Trims::None}>("ZK8x8WT", 7, 300);
    expectBaselinesMatch<Cell{16, 24, 1, 1, 1, Trims::Font}>("ZK16x24P", 2, 420);
}

} // namespace
} // namespace zk::bench
