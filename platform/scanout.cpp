#include "platform/scanout.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/scanout_kernels.h"

namespace zk {

namespace {
Rgb8 toRgb(const Vga::DacEntry& d) {
    return {dacTo8(d[0]), dacTo8(d[1]), dacTo8(d[2])};
}

void readColours(const Vga& vga, std::array<Rgb8, 16>& palette, Rgb8& border) {
    for (int i = 0; i < 16; ++i) palette[std::size_t(i)] = toRgb(vga.dac(vga.attribute(i)));
    border = toRgb(vga.dac(vga.overscan()));
}

void textToIndices(const Machine& m, std::uint8_t* out) {
    const std::uint8_t* text = m.memory.raw() + Memory::linear(Memory::kTextSegment, 0);
    const std::uint8_t* font =
        m.memory.raw() + Memory::linear(Bios::kVideoRomSegment, Bios::kRom8x16Offset);
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            std::uint8_t code = text[(row * 80 + col) * 2];
            std::uint8_t attr = text[(row * 80 + col) * 2 + 1];
            std::uint8_t fg = attr & 15, bg = (attr >> 4) & 7;
            for (int r = 0; r < 16; ++r) {
                std::uint8_t g = font[code * 16 + r];
                std::uint8_t* dst = out + (row * 16 + r) * 640 + col * 8;
                for (int i = 0; i < 8; ++i) dst[i] = (g & (0x80 >> i)) ? fg : bg;
            }
        }
    }
}

// The picture's size in one mode; the pixels are the caller's to fill.
void shape(ScreenImage& out, bool textMode) {
    out.width = 640;
    out.textMode = textMode;
    out.height = textMode ? 400 : 480;
    out.pixels.resize(640 * std::size_t(out.height));
}

// Copies the planes in pieces of 2 KB, which the compiler moves with vector moves: as fast
// as one copy of the whole, which takes a string move that counts as one instruction a byte
// when the instructions of a run are measured.
void copyPlanes(const std::uint32_t* from, std::uint32_t* to) {
    constexpr std::size_t kPiece = 512;
    static_assert(Vga::kVisibleBytes % kPiece == 0);
    for (std::size_t i = 0; i < Vga::kVisibleBytes; i += kPiece)
        std::memcpy(to + i, from + i, kPiece * sizeof *from);
}

// What a snapshot keeps of a row of pixels, and where.
constexpr std::size_t kRowOffsets = 640 / 8;
constexpr std::size_t kTextRowBytes = 640;
std::size_t rowBytes(const ScreenSnapshot& s) {
    return s.textMode ? kTextRowBytes : kRowOffsets * sizeof(std::uint32_t);
}
const std::uint8_t* rowData(const ScreenSnapshot& s, int y) {
    const auto* bytes =
        s.textMode ? s.text.data() : reinterpret_cast<const std::uint8_t*>(s.planes.data());
    return bytes + std::size_t(y) * rowBytes(s);
}
std::uint8_t* rowData(ScreenSnapshot& s, int y) {
    return const_cast<std::uint8_t*>(rowData(std::as_const(s), y));
}

bool textModeOf(const Vga& vga) {
    return vga.mode() != Vga::Mode::Graphics640x480;
}
} // namespace

std::uint32_t packColour(const Rgb8& c, ByteOrder order) {
    if (order == ByteOrder::Argb)
        return 0xFF000000u | std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2];
    const std::array<std::uint8_t, 4> bytes = {c[0], c[1], c[2], 0xFF};
    std::uint32_t word;
    std::memcpy(&word, bytes.data(), 4);
    return word;
}

void scanOut(const Machine& m, ScreenImage& out) {
    const Vga& vga = m.vga;
    readColours(vga, out.palette, out.border);
    shape(out, textModeOf(vga));
    if (out.textMode)
        textToIndices(m, out.pixels.data());
    else
        planesToIndices(vga.planes(), Vga::kVisibleBytes, out.pixels.data());
}

void snapshot(const Machine& m, ScreenSnapshot& out) {
    const Vga& vga = m.vga;
    readColours(vga, out.palette, out.border);
    out.textMode = textModeOf(vga);
    if (out.textMode) {
        out.text.resize(640 * 400);
        textToIndices(m, out.text.data());
    } else {
        out.planes.resize(Vga::kVisibleBytes);
        copyPlanes(vga.planes(), out.planes.data());
    }
}

void scanOut(const ScreenSnapshot& s, ScreenImage& out) {
    out.palette = s.palette;
    out.border = s.border;
    shape(out, s.textMode);
    if (s.textMode)
        std::copy(s.text.begin(), s.text.end(), out.pixels.begin());
    else
        planesToIndices(s.planes.data(), Vga::kVisibleBytes, out.pixels.data());
}

bool sameScreen(const ScreenSnapshot& a, const ScreenSnapshot& b) {
    // The planes give each pixel's colour number bit by bit, so equal planes are equal pixels.
    return a.textMode == b.textMode && a.palette == b.palette &&
           (a.textMode ? a.text == b.text : a.planes == b.planes);
}

int screenRows(const ScreenSnapshot& s) {
    return s.textMode ? 400 : 480;
}

bool differingRows(const ScreenSnapshot& a, const ScreenSnapshot& b, int& top, int& bottom) {
    const std::size_t bytes = rowBytes(a);
    const auto same = [&](int y) { return std::memcmp(rowData(a, y), rowData(b, y), bytes) == 0; };
    const int rows = screenRows(a);
    top = 0;
    while (top < rows && same(top)) ++top;
    bottom = rows;
    while (bottom > top && same(bottom - 1)) --bottom;
    return top < bottom;
}

void scanOutRows(const ScreenSnapshot& s, int top, int bottom, std::uint8_t* pixels) {
    if (top >= bottom) return;
    const std::size_t rows = std::size_t(bottom - top);
    std::uint8_t* out = pixels + std::size_t(top) * 640;
    if (s.textMode)
        std::memcpy(out, rowData(s, top), rows * kTextRowBytes);
    else
        planesToIndices(s.planes.data() + std::size_t(top) * kRowOffsets, rows * kRowOffsets, out);
}

void copyRows(const ScreenSnapshot& from, ScreenSnapshot& to, int top, int bottom) {
    // A row at a time, in vector moves (see copyPlanes).
    for (int y = top; y < bottom; ++y)
        std::memcpy(rowData(to, y), rowData(from, y), rowBytes(from));
}

void scanOutColour(const Machine& m, ColourFrame& out, ByteOrder order) {
    const Vga& vga = m.vga;
    std::array<Rgb8, 16> palette;
    readColours(vga, palette, out.border);
    ColourTable table;
    for (std::size_t i = 0; i < 16; ++i) table[i] = packColour(palette[i], order);
    out.width = 640;
    out.textMode = textModeOf(vga);
    out.height = out.textMode ? 400 : 480;
    out.pixels.resize(640 * std::size_t(out.height));
    if (!out.textMode) {
        planesToColours(vga.planes(), Vga::kVisibleBytes, table, out.pixels.data());
        return;
    }
    // Text mode is seldom shown and never animated: by way of the colour numbers.
    std::vector<std::uint8_t> indices(out.pixels.size());
    textToIndices(m, indices.data());
    for (std::size_t i = 0; i < indices.size(); ++i) out.pixels[i] = table[indices[i] & 15];
}

std::string textScreen(const Machine& m) {
    const std::uint8_t* text = m.memory.raw() + Memory::linear(Memory::kTextSegment, 0);
    std::string out;
    for (int row = 0; row < 25; ++row) {
        int last = 79;
        while (last >= 0 &&
               (text[(row * 80 + last) * 2] == ' ' || text[(row * 80 + last) * 2] == 0))
            --last;
        for (int col = 0; col <= last; ++col)
            appendUtf8(out, cp437ToUnicode(text[(row * 80 + col) * 2]));
        out.push_back('\n');
    }
    return out;
}

} // namespace zk
