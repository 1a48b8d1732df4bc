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

// How a 32-bit pixel holds its colour: Argb a word 0xAARRGGBB (the window's), Rgba the bytes
// R, G, B, A in memory (the page's canvas). Alpha is always FFh.
enum class ByteOrder { Argb, Rgba };
std::uint32_t packColour(const Rgb8& c, ByteOrder order);

// The monitor's picture as 32-bit pixels, row after row.
struct ColourFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    Rgb8 border{};
    bool textMode = false;
};

// Scan-out: 640x480 in the graphics mode, 640x400 (80x25 cells of 8x16) in text mode, as
// colour numbers (shots, recordings) or as colours in one pass from the planes (the window,
// the page).
void scanOut(const Machine& m, ScreenImage& out);

// What the monitor's picture is made of, far cheaper to take than a scan-out: the graphics
// mode's planes (or a text screen's colour numbers) and the colours. Two snapshots show the
// same picture exactly when sameScreen() says so.
struct ScreenSnapshot {
    bool textMode = false;
    std::vector<std::uint32_t> planes; // the graphics mode's shown offsets
    std::vector<std::uint8_t> text;    // a text screen, scanned out
    std::array<Rgb8, 16> palette{};
    Rgb8 border{};
};
void snapshot(const Machine& m, ScreenSnapshot& out);
void scanOut(const ScreenSnapshot& s, ScreenImage& out);
// The same pixels in the same colours (the border aside, as a recording ignores it).
bool sameScreen(const ScreenSnapshot& a, const ScreenSnapshot& b);
// How many rows of 640 pixels the snapshot's picture has.
int screenRows(const ScreenSnapshot& s);
// The rows [top, bottom) outside which two snapshots of one mode have the same colour
// numbers; false, and top == bottom, when none differ.
bool differingRows(const ScreenSnapshot& a, const ScreenSnapshot& b, int& top, int& bottom);
// Rows [top, bottom) of the snapshot's picture as colour numbers into `pixels` (640 a row,
// from row 0); the other rows are left as they are.
void scanOutRows(const ScreenSnapshot& s, int top, int bottom, std::uint8_t* pixels);
// Rows [top, bottom) of `from` into `to`, a snapshot of the same mode.
void copyRows(const ScreenSnapshot& from, ScreenSnapshot& to, int top, int bottom);
void scanOutColour(const Machine& m, ColourFrame& out, ByteOrder order);

// The text screen as UTF-8 lines, trailing blanks cut.
std::string textScreen(const Machine& m);
// A 6-bit DAC value as an 8-bit one.
inline std::uint8_t dacTo8(std::uint8_t v) {
    return std::uint8_t((v * 255 + 31) / 63);
}

} // namespace zk
