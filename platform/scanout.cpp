#include "platform/scanout.h"

#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/planar_pixels.h"

namespace zk {

namespace {
Rgb8 toRgb(const Vga::DacEntry& d) {
    return {dacTo8(d[0]), dacTo8(d[1]), dacTo8(d[2])};
}
std::uint32_t toArgb(const Vga::DacEntry& d) {
    return 0xFF000000u | std::uint32_t(dacTo8(d[0])) << 16 | std::uint32_t(dacTo8(d[1])) << 8 |
           dacTo8(d[2]);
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
        planarToIndices(vga.planes(), Vga::kVisibleBytes, out.pixels.data());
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

void scanOutArgb(const Machine& m, ArgbFrame& out) {
    const Vga& vga = m.vga;
    std::array<std::uint32_t, 16> palette;
    for (int i = 0; i < 16; ++i) palette[std::size_t(i)] = toArgb(vga.dac(vga.attribute(i)));
    out.border = toArgb(vga.dac(vga.overscan()));
    out.width = 640;
    out.textMode = vga.mode() != Vga::Mode::Graphics640x480;
    if (!out.textMode) {
        out.height = 480;
        out.pixels.resize(640 * 480);
        planarToArgb(vga.planes(), Vga::kVisibleBytes, palette, out.pixels.data());
        return;
    }
    // Text mode is seldom shown and never animated: by way of the colour numbers.
    ScreenImage image;
    scanOut(m, image);
    out.height = image.height;
    out.pixels.resize(image.pixels.size());
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        out.pixels[i] = palette[image.pixels[i] & 15];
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
