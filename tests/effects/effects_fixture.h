#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "effects/effects.h"
#include "engine/engine.h"
#include "engine/font_source.h"
#include "engine/renderers.h"
#include "platform/machine.h"

namespace zk::test {

// Non-black pixels by position, as the screen shows them.
using Screen = std::map<std::pair<int, int>, int>;

// A fresh PC in the 640x480 mode whose font sources name tiny fonts on the far heap: an
// 8x16 font as the current source, an 8x14 table, a 16x24 font as the current 16x24 font
// and a tile font, each holding a few known glyphs and zeros elsewhere. The ROM 8x14 source
// starts out as the adapter reports it.
class EffectsTest : public ::testing::Test {
  protected:
    // Glyph codes of the fixtures.
    static constexpr std::uint8_t kDot = '.';      // row 0 full, one pixel at row 1, column 3
    static constexpr std::uint8_t kDiagonal = '/'; // (4, 2) and (5, 3)
    static constexpr std::uint8_t kStroke = '|';   // column 2, rows 3-5
    static constexpr std::uint8_t kOneRow = 'R';   // row 3 only: columns 0 and 7
    static constexpr std::uint8_t kFull = 0xDB;    // every row full

    EffectsTest() {
        m.basic.screen(12);
        std::int16_t segcur = 0, offcur = 0;
        GetRomFonts(e, fonts.rom14.seg, fonts.rom14.off, segcur, offcur);
        font16 = m.basic.dimFar(4096);
        font14 = m.basic.dimFar(14 * 256);
        font24 = m.basic.dimFar(12800);
        tiles = m.basic.dimFar(12800);
        fonts.current = {std::int16_t(font16), 0};
        fonts.current16x24 = std::int16_t(font24);
        ctx.tileFont = tiles;

        put8x16('A', {0xFF, 0x18, 0x3C, 0x66, 0xC3, 0xFF, 0x81, 0x81, 0x00, 0x7E, 0xA5, 0x5A, 0x0F,
                      0xF0, 0x24, 0x42});
        put8x16('B', {0x00, 0xFE, 0xC3, 0xC3, 0xFE, 0xC3, 0xC3, 0xFE, 0x00, 0x11, 0x22, 0x44, 0x88,
                      0x10, 0x20, 0x40});
        put8x16(kDot, {0xFF, 0x10});
        put8x16(kDiagonal, {0, 0, 0, 0, 0x20, 0x10});
        put8x16(kStroke, {0, 0, 0, 0x20, 0x20, 0x20});
        put8x16(kOneRow, {0, 0, 0, 0x81});
        std::array<std::uint8_t, 16> full;
        full.fill(0xFF);
        put8x16(kFull, full);

        for (int r = 0; r < 14; ++r) {
            put8x14(kFull, r, 0xFF);
            put8x14('A', r, std::uint8_t(0x11 << (r % 4)));
            put8x14('B', r, std::uint8_t(0xC0 >> (r % 7)));
        }
        put8x14(kOneRow, 3, 0x81);

        for (int r = 0; r < 24; ++r) {
            put16x24(font24, 'A', r, std::uint16_t(0x8001 | (0x0101 * r) << 2));
            put16x24(font24, 'B', r, std::uint16_t(0xF00F ^ (r * 0x1111)));
            put16x24(tiles, 254, r, 0xFFFF);
            put16x24(tiles, 'A', r, std::uint16_t(0x0FF0 >> (r % 5)));
            put16x24(tiles, 'B', r, std::uint16_t(0x8421 << (r % 4)));
        }
        put16x24(font24, kOneRow, 3, 0x8001);
    }

    void put8x16(std::uint8_t code, std::initializer_list<std::uint8_t> rows) {
        std::uint16_t off = std::uint16_t(16 * code);
        for (std::uint8_t b : rows) m.memory.write8(font16, off++, b);
    }
    void put8x16(std::uint8_t code, const std::array<std::uint8_t, 16>& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            m.memory.write8(font16, std::uint16_t(16 * code + r), rows[r]);
    }
    void put8x14(std::uint8_t code, int r, std::uint8_t b) {
        m.memory.write8(font14, std::uint16_t(14 * code + r), b);
    }
    // Rows as words, bit 15 leftmost.
    void put16x24(std::uint16_t seg, std::uint8_t code, int r, std::uint16_t row) {
        m.memory.write16(seg, std::uint16_t(48 * code + 2 * r), row);
    }
    // Points the ROM 8x14 source at the fixture's table instead of the adapter's.
    void use8x14Fixture() { fonts.rom14 = {std::int16_t(font14), 0}; }

    Screen screen() const {
        Screen s;
        const std::uint32_t* p = m.vga.planes();
        for (int y = 0; y < 480; ++y) {
            for (int bx = 0; bx < 80; ++bx) {
                if (p[y * 80 + bx] == 0) continue;
                for (int x = bx * 8; x < bx * 8 + 8; ++x)
                    if (int c = m.basic.point(x, y); c != 0) s[{x, y}] = c;
            }
        }
        return s;
    }
    void clear() { m.basic.cls(); }

    Machine m;
    Engine e{m};
    FontState fonts;
    EffectScratch scratch;
    EffectContext ctx{e, fonts, scratch};
    std::uint16_t font16 = 0, font14 = 0, font24 = 0, tiles = 0;
};

// Expected pixels, built a shape at a time; later shapes cover earlier ones.
struct Expect {
    Screen s;
    Expect& dot(int x, int y, int c) {
        s[{x, y}] = c;
        return *this;
    }
    Expect& box(int x1, int y1, int x2, int y2, int c) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) s[{x, y}] = c;
        return *this;
    }
    Expect& dots(std::initializer_list<std::pair<int, int>> points, int c) {
        for (auto [x, y] : points) s[{x, y}] = c;
        return *this;
    }
};

} // namespace zk::test
