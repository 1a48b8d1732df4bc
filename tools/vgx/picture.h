#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "picture/vgx_format.h"

namespace zk::vgx {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kColours = 16;

using Dac = std::array<std::uint8_t, 3>; // red, green, blue, 0-63 each
using Palette = std::array<Dac, kColours>;
using Plane = std::vector<std::uint16_t>;

// A full-screen 16-colour picture: one colour number a pixel, rows top first.
struct Picture {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight, 0);
    Palette palette{};
};

// Plane k holds bit k of each pixel as the display memory does: 80 bytes a row, bit 7 the
// leftmost pixel, two bytes a word with the left byte low.
std::array<Plane, 4> toPlanes(const std::vector<std::uint8_t>& pixels);
std::vector<std::uint8_t> fromPlanes(const std::array<Plane, 4>& planes);

// The 8-bit screen colour of a DAC value, as the adapter shows it.
std::array<std::uint8_t, 3> toRgb8(const Dac& dac);
Dac toDac(const std::array<std::uint8_t, 3>& rgb);

} // namespace zk::vgx
