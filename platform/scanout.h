#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zk {

class Machine;
using Rgb8 = std::array<std::uint8_t, 3>;

// One picture of the monitor: colour numbers per pixel, the colours they show, the border.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<Rgb8, 16> palette{};
    Rgb8 border{};
    bool textMode = false;
};

// Scan-out: 640x480 in the graphics mode, 640x400 (80x25 cells of 8x16) in text mode.
void scanOut(const Machine& m, ScreenImage& out);
// The text screen as UTF-8 lines, trailing blanks cut.
std::string textScreen(const Machine& m);
// A 6-bit DAC value as an 8-bit one.
inline std::uint8_t dacTo8(std::uint8_t v) {
    return std::uint8_t((v * 255 + 31) / 63);
}

} // namespace zk
