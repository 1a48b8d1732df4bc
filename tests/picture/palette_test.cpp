#include "picture/palette.h"

#include "picture_fixture.h"

namespace zk::test {
namespace {

using Palettes = PictureTest;

TEST_F(Palettes, BlueRampGoesFromBlackToBlue60) {
    SetBlueRamp(m);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.vga.dac(i), (Vga::DacEntry{0, 0, std::uint8_t(4 * i)})) << i;
    EXPECT_EQ(m.vga.dac(15), (Vga::DacEntry{0, 0, 60}));
    EXPECT_EQ(m.vga.dac(16), Vga::defaultDac(16));
}

TEST_F(Palettes, SaveThenRestoreGivesBackTheColoursAndLeavesWord25) {
    const std::uint16_t buffer = m.basic.dimFar(50);
    m.memory.write16(buffer, 48, 0xBEEF);
    const Palette colours = distinctPalette(9);
    setDac(colours);
    SavePalette(m, buffer, 0);
    for (std::uint16_t i = 0; i < 48; ++i) EXPECT_EQ(m.memory.read8(buffer, i), colours[i]);
    SetBlueRamp(m);
    RestorePalette(m, buffer, 0);
    EXPECT_EQ(dac(), colours);
    EXPECT_EQ(m.memory.read16(buffer, 48), 0xBEEF);
}

TEST(RGBColor, CombinesTheComponents) {
    struct Case {
        std::int16_t r, g, b;
        std::int32_t value;
    };
    for (const Case& c :
         {Case{0, 0, 0, 0}, Case{63, 0, 0, 63}, Case{0, 0, 1, 65536}, Case{60, 44, 28, 1846332},
          Case{0, 63, 0, 16128}, Case{64, 0, 0, 64}, Case{-1, 0, 0, -1}})
        EXPECT_EQ(RGBColor(c.r, c.g, c.b), c.value) << c.r << "," << c.g << "," << c.b;
}

TEST_F(Palettes, DemoPaletteSetsEightColoursOverTheDefaults) {
    SetBlueRamp(m);
    SetDemoPalette(m);
    const std::array<Vga::DacEntry, 16> expected{{
        {0, 0, 0},
        {0, 0, 26},
        {0, 16, 0},
        {30, 0, 0},
        {42, 0, 0},
        {20, 15, 10},
        {42, 21, 0},
        {42, 42, 42},
        {24, 22, 20},
        {21, 21, 63},
        {0, 48, 36},
        {21, 63, 63},
        {63, 21, 21},
        {55, 34, 19},
        {63, 56, 0},
        {63, 63, 63},
    }};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.vga.dac(i), expected[std::size_t(i)]) << i;
}

} // namespace
} // namespace zk::test
