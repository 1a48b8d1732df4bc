// Dithering to a fixed palette: what each pixel may turn into.
#include "vgx/colour_mapping.h"

#include <gtest/gtest.h>

#include <bitset>
#include <map>

namespace zk::vgx {
namespace {

// A 640x480 picture of one colour, with a few rows of a second colour below it.
img::PngImage flat(img::Rgb colour, img::Rgb below = {0, 0, 0}, int belowFrom = kHeight) {
    img::PngImage image;
    image.width = kWidth;
    image.height = kHeight;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto& c = y < belowFrom ? colour : below;
            image.rgb.insert(image.rgb.end(), c.begin(), c.end());
        }
    return image;
}

std::map<int, int> counts(const Picture& p) {
    std::map<int, int> n;
    for (auto c : p.pixels) ++n[c];
    return n;
}

// The picture's own colours, by number, as a generator might give them.
Palette landscapeColours() {
    Palette p{};
    p[0] = {0, 0, 0};
    p[2] = {6, 18, 8};    // forest green
    p[5] = {24, 26, 36};  // slate
    p[7] = {44, 48, 55};  // pale haze
    p[11] = {36, 46, 62}; // sky blue
    p[13] = {17, 11, 23}; // violet
    p[15] = {63, 63, 63};
    return p;
}

std::bitset<kColours> allUsable() {
    return std::bitset<kColours>().set();
}

TEST(Dither, ShadedSnowTakesNoLoneDarkDots) {
    // Just darker than the haze colour: plain diffusion sprinkles slate through it.
    const auto p = ditherToPalette(flat({162, 178, 217}), landscapeColours(), allUsable());
    auto n = counts(p);
    EXPECT_EQ(n.count(5), 0u);
    EXPECT_EQ(n.count(0), 0u);
    EXPECT_GT(n[7], kWidth * kHeight / 2);
}

TEST(Dither, DarkForestStaysGreenAndBlack) {
    // A shaded forest over a meadow-brown band: the error carried down never turns violet.
    const auto p =
        ditherToPalette(flat({12, 28, 12}, {60, 50, 30}, 400), landscapeColours(), allUsable());
    auto n = counts(p);
    EXPECT_EQ(n.count(13), 0u);
    EXPECT_GT(n[0], 0);
    EXPECT_GT(n[2], 0);
}

TEST(Dither, ExactColoursStayAndReservedOnesAreNeverUsed) {
    auto usable = allUsable();
    usable.reset(7);
    const auto p =
        ditherToPalette(flat({146, 186, 251}, {178, 194, 223}, 240), landscapeColours(), usable);
    for (int x = 0; x < kWidth; ++x) EXPECT_EQ(p.pixels[std::size_t(x)], 11);
    EXPECT_EQ(counts(p).count(7), 0u);
}

} // namespace
} // namespace zk::vgx
