// Every renderer against a pixel model of its cell shape and against the adapter driven a
// byte at a time, then the shapes' line sets by hand.
#include <set>

#include "engine/doubling.h"
#include "engine/renderers.h"
#include "engine_fixture.h"

namespace zk::test {
namespace {

enum class Src { Rom8x8, Rom8x14, Font8x16, Font16x24 };

struct ShapeCase {
    const char* name;
    Src src;
    int xScale;   // 2 when pixels are doubled across
    int repeats;  // lines per glyph row
    int lineStep; // lines from one glyph row to the next
    int advanceA; // pen advance after 'A' in "AB" with xstep 20
    int advanceB;
};

// Trims of 'A' and 'B': narrow 0 and 1, wide 1 and 1, the 16x24 fixture's words 3 and -2.
constexpr ShapeCase kShapes[] = {
    {"ZK8x16", Src::Font8x16, 1, 1, 1, 20, 20},   {"ZK8x16P", Src::Font8x16, 1, 1, 1, 19, 19},
    {"ZK8x16T", Src::Font8x16, 1, 2, 2, 20, 20},  {"ZK8x16TP", Src::Font8x16, 1, 2, 2, 19, 19},
    {"ZK8x16W", Src::Font8x16, 2, 1, 1, 20, 20},  {"ZK8x16WP", Src::Font8x16, 2, 1, 1, 18, 19},
    {"ZK8x16WS", Src::Font8x16, 2, 1, 2, 20, 20}, {"ZK8x16WSP", Src::Font8x16, 2, 1, 2, 18, 19},
    {"ZK16x24", Src::Font16x24, 1, 1, 1, 20, 20}, {"ZK16x24P", Src::Font16x24, 1, 1, 1, 19, 22},
    {"ZK8x8", Src::Rom8x8, 1, 1, 1, 20, 20},      {"ZK8x8P", Src::Rom8x8, 1, 1, 1, 19, 19},
    {"ZK8x8T", Src::Rom8x8, 1, 2, 2, 20, 20},     {"ZK8x8TP", Src::Rom8x8, 1, 2, 2, 19, 19},
    {"ZK8x8WT", Src::Rom8x8, 2, 2, 2, 20, 20},    {"ZK8x8WTP", Src::Rom8x8, 2, 2, 2, 18, 19},
    {"ZK8x14", Src::Rom8x14, 1, 1, 1, 20, 20},    {"ZK8x14P", Src::Rom8x14, 1, 1, 1, 19, 19},
    {"ZK8x14T", Src::Rom8x14, 1, 2, 2, 20, 20},   {"ZK8x14TP", Src::Rom8x14, 1, 2, 2, 19, 19},
    {"ZK8x14W", Src::Rom8x14, 2, 1, 1, 20, 20},   {"ZK8x14WP", Src::Rom8x14, 2, 1, 1, 18, 19},
    {"ZK8x14WS", Src::Rom8x14, 2, 1, 2, 20, 20},  {"ZK8x14WSP", Src::Rom8x14, 2, 1, 2, 18, 19},
    {"ZK8x14WS3", Src::Rom8x14, 2, 1, 3, 20, 20}, {"ZK8x14WS3P", Src::Rom8x14, 2, 1, 3, 18, 19},
};

class RendererCells : public EngineTest {
  protected:
    RendererCells() {
        std::int16_t seg14, off14, segcur, offcur;
        GetRomFonts(e, seg14, off14, segcur, offcur);
        rom14Seg = std::uint16_t(seg14);
        rom14Off = std::uint16_t(off14);
    }

    // Glyph rows as the renderer should see them, bit (width - 1) leftmost.
    std::vector<std::uint16_t> glyphRows(Src src, std::uint8_t c) {
        std::vector<std::uint16_t> rows;
        auto bytes = [&](std::uint16_t seg, std::uint16_t off, int n) {
            for (int r = 0; r < n; ++r) rows.push_back(m.memory.read8(seg, std::uint16_t(off + r)));
        };
        switch (src) {
        case Src::Rom8x8:
            bytes(0xF000, std::uint16_t(0xFA6E + 8 * c), 8);
            break;
        case Src::Rom8x14:
            bytes(rom14Seg, std::uint16_t(rom14Off + 14 * c), 14);
            break;
        case Src::Font8x16:
            bytes(font16, std::uint16_t(16 * c), 16);
            break;
        case Src::Font16x24:
            for (int r = 0; r < 24; ++r)
                rows.push_back(m.memory.read16(font24, std::uint16_t(48 * c + 2 * r)));
            break;
        }
        return rows;
    }

    void paintCell(Planes& p, const ShapeCase& s, std::uint8_t c, int x, int y, int clr) {
        const int width = s.src == Src::Font16x24 ? 16 : 8;
        const std::vector<std::uint16_t> rows = glyphRows(s.src, c);
        for (int r = 0; r < int(rows.size()); ++r)
            for (int b = 0; b < width; ++b) {
                if (!((rows[std::size_t(r)] >> (width - 1 - b)) & 1)) continue;
                for (int dx = 0; dx < s.xScale; ++dx)
                    for (int k = 0; k < s.repeats; ++k)
                        setPixel(p, x + b * s.xScale + dx, y + r * s.lineStep + k, clr);
            }
    }

    std::uint16_t rom14Seg = 0, rom14Off = 0;
};

TEST_F(RendererCells, EveryRendererMatchesItsCellModelAnywhere) {
    struct Place {
        std::int16_t col, row;
    };
    // On screen, across the right edge, left of x = 0, and past the end of the planes.
    constexpr Place kPlaces[] = {{13, 7}, {630, 20}, {-3, 20}, {301, 810}};
    constexpr int kColour = 12;
    for (const ShapeCase& s : kShapes) {
        for (const Place& at : kPlaces) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(at.col) + "," +
                         std::to_string(at.row));
            scramble();
            Planes expected = planes();
            paintCell(expected, s, 'A', at.col, at.row, kColour);
            paintCell(expected, s, 'B', at.col + s.advanceA, at.row + 3, kColour);

            std::int16_t col = at.col, row = at.row;
            draw(e, s.name, s.src == Src::Font16x24 ? font24 : font16, 0, "AB", col, row, 20, 3,
                 kColour);
            EXPECT_TRUE(samePlanes(expected, planes()));
            EXPECT_EQ(col, at.col + s.advanceA + s.advanceB);
            EXPECT_EQ(row, at.row + 6);
        }
    }
}

// The cell as the adapter is driven, one port write and one read and write of display
// memory per touched byte, in the order the rows are written; returns nothing but leaves
// the planes and latches as the renderer must.
void drawByBytes(Vga& vga, const ShapeCase& s, const std::vector<std::uint16_t>& rows, int x,
                 int y) {
    auto touch = [&](int line, int column, std::uint8_t mask) {
        const auto o = std::uint16_t(80 * line + column);
        vga.out8(Vga::GcDataPort, mask);
        vga.write(o, vga.read(o));
    };
    auto row8 = [&](int line, int column, unsigned g) {
        const unsigned v = (g << 8) >> (x & 7);
        touch(line, column + 1, std::uint8_t(v));
        touch(line, column, std::uint8_t(v >> 8));
    };
    const bool wide = s.src == Src::Font16x24 || s.xScale == 2;
    for (int r = 0; r < int(rows.size()); ++r) {
        const unsigned g = rows[std::size_t(r)];
        const unsigned d = s.src == Src::Font16x24 ? g
                           : s.xScale == 2         ? doubleRow(std::uint8_t(g))
                                                   : g;
        for (int k = 0; k < s.repeats; ++k) {
            const int line = y + r * s.lineStep + k;
            if (wide) {
                row8(line, x >> 3, d >> 8);
                row8(line, (x >> 3) + 1, d & 0xFF);
            } else {
                row8(line, x >> 3, d);
            }
        }
    }
}

TEST_F(RendererCells, EveryRendererStoresAndLatchesAsTheBytePath) {
    // Codes with no trims, so every renderer advances by xstep; 8x16 and 16x24 glyphs of
    // their own for them.
    const std::string message = "\x01\x02\x03";
    for (std::uint8_t c = 1; c <= 3; ++c) {
        std::array<std::uint8_t, 16> rows8;
        std::array<std::uint16_t, 24> rows16;
        for (std::size_t r = 0; r < 16; ++r) rows8[r] = std::uint8_t(0x5B * (r + c) ^ 0xC3);
        for (std::size_t r = 0; r < 24; ++r) rows16[r] = std::uint16_t(0x9E37 * (r + 7 * c));
        putGlyph8x16(c, rows8);
        putGlyph16x24(c, rows16);
    }
    struct Place {
        std::int16_t col, row;
    };
    // Overlapping cells on screen, left of x = 0, and across the end of the planes.
    constexpr Place kPlaces[] = {{13, 7}, {-5, 300}, {301, 810}};
    constexpr std::int16_t kXStep = 5, kYStep = 2, kColour = 10;
    for (const ShapeCase& s : kShapes) {
        for (std::uint8_t function = 0; function < 4; ++function) {
            for (const Place& at : kPlaces) {
                SCOPED_TRACE(std::string(s.name) + " function " + std::to_string(function) +
                             " at " + std::to_string(at.col) + "," + std::to_string(at.row));
                scramble();
                m.vga.setGc(Vga::DataRotate, std::uint8_t(function << 3));
                std::int16_t col = at.col, row = at.row;
                draw(e, s.name, s.src == Src::Font16x24 ? font24 : font16, 0, message, col, row,
                     kXStep, kYStep, kColour);
                const Planes drawn = planes();
                const std::uint32_t latches = m.vga.latches();

                scramble();
                m.vga.out8(Vga::GcIndexPort, Vga::SetReset);
                m.vga.out8(Vga::GcDataPort, kColour);
                m.vga.out8(Vga::GcIndexPort, Vga::EnableSetReset);
                m.vga.out8(Vga::GcDataPort, 0x0F);
                m.vga.out8(Vga::GcIndexPort, Vga::BitMask);
                for (int i = 0; i < int(message.size()); ++i)
                    drawByBytes(m.vga, s, glyphRows(s.src, std::uint8_t(message[std::size_t(i)])),
                                at.col + i * kXStep, at.row + i * kYStep);
                EXPECT_TRUE(samePlanes(planes(), drawn));
                EXPECT_EQ(latches, m.vga.latches());
            }
        }
    }
}

// Scan lines that differ from the scrambled background after one solid character.
std::vector<int> touchedLines(const Planes& before, const Planes& after) {
    std::set<int> lines;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) lines.insert(int(i / 80));
    return {lines.begin(), lines.end()};
}

std::vector<int> lineRange(int first, int last, int step) {
    std::vector<int> v;
    for (int y = first; y <= last; y += step) v.push_back(y);
    return v;
}

TEST_F(RendererCells, TallAndStripedShapesTouchTheirLinesOnly) {
    struct Case {
        const char* name;
        std::int16_t row;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"ZK8x16", 5, lineRange(5, 20, 1)},        {"ZK8x16T", 0, lineRange(0, 31, 1)},
        {"ZK8x16WS", 100, lineRange(100, 130, 2)}, {"ZK8x14T", 10, lineRange(10, 37, 1)},
        {"ZK8x14WS", 0, lineRange(0, 26, 2)},      {"ZK8x14WS3", 0, lineRange(0, 39, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scramble();
        const Planes before = planes();
        std::int16_t col = 40, row = c.row;
        draw(e, c.name, font16, 0, std::string(1, char(kSolid)), col, row, 8, 0, 9);
        EXPECT_EQ(touchedLines(before, planes()), c.lines);
    }
}

TEST_F(RendererCells, TwoStripedCallsGiveTwoToneText) {
    std::int16_t col = 0, row = 100;
    const std::string solid(1, char(kSolid));
    ZK8x16WS(e, std::int16_t(font16), 0, solid, col, row, 16, 0, 4);
    col = 0;
    row = 101;
    ZK8x16WS(e, std::int16_t(font16), 0, solid, col, row, 16, 0, 2);
    for (int y = 99; y <= 132; ++y) {
        const int want = y < 100 || y > 131 ? 0 : y % 2 == 0 ? 4 : 2;
        for (int x : {0, 15}) EXPECT_EQ(pixel(x, y), want) << x << "," << y;
        EXPECT_EQ(pixel(16, y), 0) << y;
    }
}

TEST_F(RendererCells, HandCheckedPixels) {
    struct Case {
        const char* name;
        std::uint16_t font;
        std::uint8_t code;
        std::int16_t col, row;
        std::vector<std::pair<int, int>> set, clear;
    };
    const Case cases[] = {
        // The right four pixels continue at the left end of the next scan line.
        {"ZK8x16",
         font16,
         kSolid,
         636,
         20,
         {{636, 20}, {639, 20}, {0, 21}, {3, 21}},
         {{4, 21}, {635, 20}}},
        // The left three pixels land at the right end of the line above.
        {"ZK8x16",
         font16,
         kSolid,
         -3,
         20,
         {{637, 19}, {639, 19}, {0, 20}, {4, 20}},
         {{636, 19}, {5, 20}}},
        // Glyph byte 81h doubled: x = 0, 1, 14 and 15.
        {"ZK8x16W",
         font16,
         0x81,
         0,
         0,
         {{0, 0}, {1, 0}, {14, 0}, {15, 0}},
         {{2, 0}, {13, 0}, {16, 0}}},
        // Left half (second stored byte) at pen x, right half at pen x + 8.
        {"ZK16x24",
         font24,
         'A',
         3,
         0,
         {{3, 0}, {10, 0}, {11, 1}, {18, 1}},
         {{11, 0}, {18, 0}, {3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " col " + std::to_string(c.col));
        m.basic.cls();
        std::int16_t col = c.col, row = c.row;
        draw(e, c.name, c.font, 0, std::string(1, char(c.code)), col, row, 16, 0, 7);
        for (auto [x, y] : c.set) EXPECT_EQ(pixel(x, y), 7) << x << "," << y;
        for (auto [x, y] : c.clear) EXPECT_EQ(pixel(x, y), 0) << x << "," << y;
    }
}

} // namespace
} // namespace zk::test
