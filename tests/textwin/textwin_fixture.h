#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "effects/effects.h"
#include "engine/engine.h"
#include "engine/font_source.h"
#include "engine/renderers.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace zk::test {

// The visible screen as colour numbers, row by row.
using Pixels = std::vector<std::uint8_t>;

inline Pixels pixelsOf(const Machine& m) {
    Pixels out(640 * 480);
    const std::uint32_t* p = m.vga.planes();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const std::uint32_t bits = p[y * 80 + x / 8] >> (7 - x % 8);
            int c = 0;
            for (int k = 0; k < 4; ++k) c |= int((bits >> (8 * k)) & 1) << k;
            out[std::size_t(y * 640 + x)] = std::uint8_t(c);
        }
    return out;
}

inline int at(const Pixels& s, int x, int y) {
    return s[std::size_t(y * 640 + x)];
}

// Colours of the rectangle (x1, y1)-(x2, y2), row by row.
inline Pixels region(const Pixels& s, int x1, int y1, int x2, int y2) {
    Pixels out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back(std::uint8_t(at(s, x, y)));
    return out;
}

// Stands in for the viewer: photographs the screen at the first key read of a wait and
// presses Enter at the `pressAt`-th read.
class ViewerHost : public Host {
  public:
    void beforeKeyRead(Machine& m) override {
        ++reads;
        if (reads == 1) shot = pixelsOf(m);
        if (reads == pressAt) m.bios.typeKey(Key{13, 0x1C});
    }
    void reset() {
        reads = 0;
        shot.clear();
    }

    int pressAt = 1;
    int reads = 0;
    Pixels shot;
};

// A fresh PC in the 640x480 mode, ROM fonts queried, the ROM 8x16 set as the current font
// source, and a viewer at the keyboard.
class TextwinTest : public ::testing::Test {
  protected:
    TextwinTest() {
        m.basic.screen(12);
        GetRomFonts(e, fonts.rom14.seg, fonts.rom14.off, fonts.current.seg, fonts.current.off);
        m.setHost(&viewer);
    }
    ~TextwinTest() override { m.setHost(nullptr); }

    Machine m;
    Engine e{m};
    FontState fonts;
    EffectScratch scratch;
    EffectContext ctx{e, fonts, scratch};
    ViewerHost viewer;
};

} // namespace zk::test
