// The benchmark's baselines must draw exactly what the renderers draw, or their ratios mean
// nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "bench/text_baselines.h"
#include "platform/planar_pixels.h"

namespace zk::bench {
namespace {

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
    std::vector<std::uint8_t> expected(std::size_t(kWidth * kHeight));
    planarToIndices(scene.m.vga.planes(), Vga::kVisibleBytes, expected.data());
    EXPECT_NE(std::count(expected.begin(), expected.end(), kColour), 0);
    EXPECT_EQ(perPixel, expected);
    EXPECT_EQ(masked, expected);
    EXPECT_EQ(planar, drawn);
}

TEST(TextBaselines, DrawTheRenderersPixels) {
    // An odd pen column, so every shift of the byte columns is drawn.
    expectBaselinesMatch<k8x16>("ZK8x16", 3, 17);
    expectBaselinesMatch<k8x16P>("ZK8x16P", 5, 100);
    expectBaselinesMatch<k8x14WS3P>("ZK8x14WS3P", 1, 200);
    expectBaselinesMatch<k8x8WT>("ZK8x8WT", 7, 300);
    expectBaselinesMatch<k16x24P>("ZK16x24P", 2, 420);
}

} // namespace
} // namespace zk::bench
