#include "platform/scanout.h"

#include "platform/cp437.h"
#include "platform/machine.h"

namespace zk {

namespace {
// spread[b] has byte i set to bit (7 - i) of b: eight pixels' bits of one plane at once.
struct SpreadTable {
    std::array<std::uint64_t, 256> v{};
    constexpr SpreadTable() {
        for (unsigned b = 0; b < 256; ++b)
            for (unsigned i = 0; i < 8; ++i)
                if (b & (0x80u >> i)) v[b] |= std::uint64_t(1) << (8 * i);
    }
};
constexpr SpreadTable kSpread;

Rgb8 toRgb(const Vga::DacEntry& d) {
    return {dacTo8(d[0]), dacTo8(d[1]), dacTo8(d[2])};
}
} // namespace

void scanOut(const Machine& m, ScreenImage& out) {
    const Vga& vga = m.vga;
    for (int i = 0; i < 16; ++i) out.palette[std::size_t(i)] = toRgb(vga.dac(vga.attribute(i)));
    out.border = toRgb(vga.dac(vga.overscan()));
    out.width = 640;
    if (vga.mode() == Vga::Mode::Graphics640x480) {
        out.textMode = false;
        out.height = 480;
        out.pixels.resize(640 * 480);
        const std::uint32_t* planes = vga.planes();
        for (std::size_t o = 0; o < Vga::kVisibleBytes; ++o) {
            std::uint32_t p = planes[o];
            std::uint64_t px = kSpread.v[p & 0xFF] | kSpread.v[(p >> 8) & 0xFF] << 1 |
                               kSpread.v[(p >> 16) & 0xFF] << 2 | kSpread.v[p >> 24] << 3;
            for (std::size_t i = 0; i < 8; ++i) out.pixels[o * 8 + i] = std::uint8_t(px >> (8 * i));
        }
        return;
    }
    out.textMode = true;
    out.height = 400;
    out.pixels.assign(640 * 400, 0);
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
                std::uint8_t* dst = &out.pixels[std::size_t((row * 16 + r) * 640 + col * 8)];
                for (int i = 0; i < 8; ++i) dst[i] = (g & (0x80 >> i)) ? fg : bg;
            }
        }
    }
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
