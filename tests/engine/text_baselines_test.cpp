// The benchmark's baselines must draw exactly what the renderers draw, or their ratios mean
// nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "bench/text_baselines.h"
#include "platform/planar_pixels.h"

namespace zk::bench {
namespace {

template <RendererSpec Form>
void expectBaselinesMatch(std::string_view name, int x, int y) {
    constexpr Cell C = cellOf(Form);
    SCOPED_TRACE(name);
    Scene scene;
    scene.drawRenderer(Form, x, y);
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

template <std::size_t... I>
void expectAllMatch(std::index_sequence<I...>) {
    // Odd pen columns, so that the line's cells fall on every shift, and lines all down the
    // screen.
    (expectBaselinesMatch<kRendererTable[I].form>(kRendererTable[I].name, int(2 * I + 1) % 8,
                                                  int(17 * I)),
     ...);
}

TEST(TextBaselines, DrawTheRenderersPixels) {
    expectAllMatch(std::make_index_sequence<kRendererTable.size()>());
}

} // namespace
} // namespace zk::bench
