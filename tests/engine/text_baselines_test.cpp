// The benchmark's baseline must draw exactly what the renderers draw, or their ratios mean
// nothing.
#include <gtest/gtest.h>

#include "bench/text_baselines.h"

namespace zk::bench {
namespace {

template <RendererSpec Form>
void expectBaselineMatches(std::string_view name, int x, int y) {
    constexpr Cell C = cellOf(Form);
    SCOPED_TRACE(name);
    Scene scene;
    scene.drawRenderer(Form, x, y);
    BitPlanes drawn = makeBitPlanes();
    for (std::size_t i = 0; i < kPlaneBytes; ++i)
        for (std::size_t q = 0; q < 4; ++q)
            drawn[q][i] = std::uint8_t(scene.m.vga.planes()[i] >> (8 * q));
    ASSERT_NE(drawn, makeBitPlanes()) << "nothing drawn";
    BitPlanes planar = makeBitPlanes();
    drawPlanar<C>(planar, scene.fontFor(C), x, y, kColour);
    EXPECT_EQ(planar, drawn);
}

template <std::size_t... I>
void expectAllMatch(std::index_sequence<I...>) {
    // Odd pen columns, so that the line's cells fall on every shift, and lines all down the
    // screen.
    (expectBaselineMatches<kRendererTable[I].form>(kRendererTable[I].name, int(2 * I + 1) % 8,
                                                   int(17 * I)),
     ...);
}

TEST(TextBaselines, DrawTheRenderersPixels) {
    expectAllMatch(std::make_index_sequence<kRendererTable.size()>());
}

} // namespace
} // namespace zk::bench
