#include <array>

#include "picture/palette.h"

namespace zk {

namespace {

struct DemoColour {
    int number;
    std::int16_t red, green, blue;
};

// The colours the demo sets over the default palette, in the order it sets them.
constexpr std::array<DemoColour, 8> kDemoColours{{
    {1, 0, 0, 26},
    {2, 0, 16, 0},
    {3, 30, 0, 0},
    {5, 20, 15, 10},
    {8, 24, 22, 20},
    {10, 0, 48, 36},
    {13, 55, 34, 19},
    {14, 63, 56, 0},
}};

} // namespace

std::int32_t RGBColor(std::int16_t red, std::int16_t green, std::int16_t blue) {
    // Out-of-range components combine as they come, wrapping in 32 bits.
    const auto value =
        std::uint32_t(red) + 256u * std::uint32_t(green) + 65536u * std::uint32_t(blue);
    return std::int32_t(value);
}

void SetDemoPalette(Machine& m) {
    m.basic.paletteReset();
    for (const DemoColour& c : kDemoColours)
        m.basic.palette(c.number, RGBColor(c.red, c.green, c.blue));
}

} // namespace zk
