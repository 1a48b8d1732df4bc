#pragma once
#include <array>
#include <cstddef>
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

// The monitor's picture as the window shows it: 0xAARRGGBB pixels, row after row.
struct ArgbFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t border = 0;
    bool textMode = false;
};

// Scan-out: 640x480 in the graphics mode, 640x400 (80x25 cells of 8x16) in text mode.
void scanOut(const Machine& m, ScreenImage& out);
// Scan-out straight to ARGB, in one pass from the planes and the palette.
void scanOutArgb(const Machine& m, ArgbFrame& out);

// The graphics-mode kernel: `count` planar byte offsets (eight pixels each) through a
// 16-colour palette. The vector form is used where the processor has it; `portable` forces
// the plain one (for tests and benchmarks).
void planarToArgb(const std::uint32_t* planes, std::size_t count,
                  const std::array<std::uint32_t, 16>& palette, std::uint32_t* out,
                  bool portable = false);
// Whether planarToArgb has a vector form on this processor.
bool planarToArgbIsVector();

// The text screen as UTF-8 lines, trailing blanks cut.
std::string textScreen(const Machine& m);
// A 6-bit DAC value as an 8-bit one.
inline std::uint8_t dacTo8(std::uint8_t v) {
    return std::uint8_t((v * 255 + 31) / 63);
}

} // namespace zk
