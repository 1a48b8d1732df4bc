#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/renderer_table.h"

namespace zk::test {

using Planes = std::vector<std::uint32_t>;

// A fresh PC in the 640x480 mode with two tiny fonts on the far heap: an 8x16 font and a
// 16x24 font, each holding a few known glyphs and zeros elsewhere.
class EngineTest : public ::testing::Test {
  protected:
    static constexpr std::uint8_t kSolid = 0xDB;

    EngineTest() {
        m.basic.screen(12);
        font16 = m.basic.dimFar(4096);
        font24 = m.basic.dimFar(12800);
        putGlyph8x16('A', {{0x18, 0x3C, 0x66, 0xC3, 0xFF, 0x81, 0x01, 0x80, 0x00, 0x7E, 0xA5, 0x5A,
                            0x0F, 0xF0, 0x24, 0x42}});
        putGlyph8x16('B', {{0xFE, 0xC3, 0xC3, 0xFE, 0xC3, 0xC3, 0xFE, 0x00, 0x11, 0x22, 0x44, 0x88,
                            0x10, 0x20, 0x40, 0x80}});
        putGlyph8x16(0x81, {{0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81,
                             0x81, 0x81, 0x81, 0x81}});
        std::array<std::uint8_t, 16> solid;
        solid.fill(0xFF);
        putGlyph8x16(kSolid, solid);
        // 'A': row 0 has only its left half, row 1 only its right half.
        std::array<std::uint16_t, 24> a24{0xFF00, 0x00FF};
        for (int r = 2; r < 24; ++r) a24[r] = std::uint16_t(0x8001 | (0x0101 * r) << 2);
        putGlyph16x24('A', a24);
        std::array<std::uint16_t, 24> b24;
        for (int r = 0; r < 24; ++r) b24[r] = std::uint16_t(0xF00F ^ (r * 0x1111));
        putGlyph16x24('B', b24);
        putTrim16x24('A', 3);
        putTrim16x24('B', -2);
    }

    void putGlyph8x16(std::uint8_t code, const std::array<std::uint8_t, 16>& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            m.memory.write8(font16, std::uint16_t(16 * code + r), rows[r]);
    }
    // Rows as words, bit 15 leftmost; stored right half first.
    void putGlyph16x24(std::uint8_t code, const std::array<std::uint16_t, 24>& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            m.memory.write16(font24, std::uint16_t(48 * code + 2 * r), rows[r]);
    }
    void putTrim16x24(std::uint8_t code, std::int16_t trim) {
        m.memory.write16(font24, std::uint16_t(12288 + 2 * code), std::uint16_t(trim));
    }

    // Fills all four planes, shown or not, with a fixed pseudo-random pattern, so a test can
    // tell untouched pixels from pixels written in any colour.
    void scramble() {
        std::mt19937 rng(1234);
        std::uint32_t* p = m.vga.planes();
        for (std::size_t i = 0; i < Vga::kPlaneSize; ++i) p[i] = std::uint32_t(rng());
    }
    Planes planes() const {
        const std::uint32_t* p = const_cast<Machine&>(m).vga.planes();
        return Planes(p, p + Vga::kPlaneSize);
    }
    int pixel(int x, int y) const { return pixelOf(planes(), x, y); }

    static int pixelOf(const Planes& p, int x, int y) {
        const std::uint32_t linear = (std::uint32_t(640 * y + x)) & 0x7FFFF;
        const std::uint32_t v = p[linear / 8];
        const unsigned bit = 7 - linear % 8;
        int colour = 0;
        for (int k = 0; k < 4; ++k) colour |= int((v >> (8 * k + bit)) & 1) << k;
        return colour;
    }
    // Pixels continue across byte columns, scan lines and the plane's end, as the adapter's
    // address arithmetic takes them.
    static void setPixel(Planes& p, int x, int y, int colour) {
        const std::uint32_t linear = (std::uint32_t(640 * y + x)) & 0x7FFFF;
        std::uint32_t& v = p[linear / 8];
        const unsigned bit = 7 - linear % 8;
        for (unsigned k = 0; k < 4; ++k) {
            const std::uint32_t b = 1u << (8 * k + bit);
            v = (colour >> k) & 1 ? v | b : v & ~b;
        }
    }

    std::uint16_t font16 = 0, font24 = 0;
    Machine m;
    Engine e{m};
};

// Compares whole planes and names the first differing bytes.
inline ::testing::AssertionResult samePlanes(const Planes& expected, const Planes& actual) {
    int differing = 0;
    std::string first;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        if (++differing <= 4) {
            char buf[128];
            std::snprintf(buf, sizeof buf, " [%zu: line %zu byte %zu want %08x got %08x]", i,
                          i / 80, i % 80, expected[i], actual[i]);
            first += buf;
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " bytes differ:" << first;
}

// Calls a renderer by name with the test's font sources.
inline void draw(Engine& e, std::string_view name, std::uint16_t fontseg, std::int16_t fontoff,
                 std::string_view message, std::int16_t& col, std::int16_t& row, std::int16_t xstep,
                 std::int16_t ystep, std::int16_t clr) {
    const RendererEntry* r = findRenderer(name);
    ASSERT_NE(r, nullptr) << name;
    writeText(e, r->form, {std::int16_t(fontseg), fontoff, message, col, row, xstep, ystep, clr});
}

} // namespace zk::test
