// PeekWord, LogicBox, SetBorder, DoubleBits and GetRomFonts.
#include <map>

#include "engine/helpers.h"
#include "engine/renderers.h"
#include "engine_fixture.h"

namespace zk::test {
namespace {

using Helpers = EngineTest;

TEST_F(Helpers, DoubleBitsDoublesTheLowByte) {
    struct Case {
        std::int16_t bits, doubled;
    };
    // Each bit of the low byte becomes two: A5h is 10100101, giving 1100110000110011, or CC33h,
    // which is -13261 signed. 256 gives 0 because its high byte is ignored.
    constexpr Case cases[] = {{1, 3}, {129, -16381}, {256, 0}, {0xA5, -13261}, {-1, -1}};
    for (const Case& c : cases) EXPECT_EQ(DoubleBits(e, c.bits), c.doubled) << c.bits;
}

TEST_F(Helpers, PeekWordReadsLittleEndianAnywhere) {
    // Mid-tick, so the two byte reads see the same count.
    m.clock.advance(0x12345 * kTickNs + kTickNs / 2);
    // 0040:006C, the BIOS tick count, seen from segment 0. Its low word after 12345h ticks is
    // 2345h.
    EXPECT_EQ(PeekWord(e, 0, 0x046C), 0x2345);

    // The word straddles the segment's end: the low byte is at FFFFh and the high byte wraps to
    // offset 0 of the same segment.
    m.memory.write8(0x3000, 0xFFFF, 0x34);
    m.memory.write8(0x3000, 0x0000, 0x92);
    EXPECT_EQ(PeekWord(e, 0x3000, -1), std::int16_t(0x9234));
}

TEST_F(Helpers, SetBorderTakesTheLowByte) {
    SetBorder(e, 0x10A);
    EXPECT_EQ(m.vga.overscan(), 0x0A);
}

TEST_F(Helpers, GetRomFontsNamesTheRomSetsAndTouchesNoRegister) {
    // Leaves a known index selected, so that a register access inside GetRomFonts which moved it
    // would show in the comparison below.
    m.vga.out8(Vga::GcIndexPort, Vga::DataRotate);
    const std::uint8_t index = m.vga.gcIndex();
    std::int16_t seg14 = 0, off14 = 0, segcur = 0, offcur = 0;
    GetRomFonts(e, seg14, off14, segcur, offcur);
    EXPECT_EQ(std::uint16_t(seg14), Bios::kVideoRomSegment);
    EXPECT_EQ(std::uint16_t(off14), Bios::kRom8x14Offset);
    EXPECT_EQ(std::uint16_t(segcur), Bios::kVideoRomSegment);
    EXPECT_EQ(std::uint16_t(offcur), Bios::kRom8x16Offset);
    // The addresses are also kept in the engine's own variables, which must agree with the values
    // passed back.
    EXPECT_EQ(e.v.rom14Seg, Bios::kVideoRomSegment);
    EXPECT_EQ(e.v.rom14Off, Bios::kRom8x14Offset);
    EXPECT_EQ(e.v.graphicsSetSeg, Bios::kVideoRomSegment);
    EXPECT_EQ(e.v.graphicsSetOff, Bios::kRom8x16Offset);
    EXPECT_EQ(m.vga.gcIndex(), index);

    // The current set is the ROM 8x16 set, usable as an 8x16 font source.
    std::int16_t col = 0, row = 0;
    ZK8x16(e, segcur, offcur, std::string(1, char(kSolid)), col, row, 8, 0, 15);
    EXPECT_EQ(pixel(0, 0), 15);
    EXPECT_EQ(pixel(7, 15), 15);
}

// Bytes of plane 0 that differ from zero, as offset -> bits.
std::map<int, int> changedBytes(const Planes& p) {
    std::map<int, int> out;
    // Plane 0 is the low byte of each element, which is enough here because the boxes checked this
    // way are drawn in colour 1.
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i] & 0xFF) out[int(i)] = int(p[i] & 0xFF);
    return out;
}

TEST_F(Helpers, LogicBoxMasks) {
    struct Case {
        std::int16_t x1, y1, x2, y2;
        std::map<int, int> bytes;
    };
    // x 3 to 20 starts three pixels into byte 0 (1Fh), fills byte 1 and ends five pixels into byte
    // 2 (F8h). Swapped x values give the same box, but with y1 below y2 on the screen just row y1
    // is drawn. x 636 to 643 runs past the line's end into byte 320, the start of row 4.
    const Case cases[] = {
        {5, 10, 5, 10, {{800, 0x04}}},
        {8, 0, 15, 0, {{1, 0xFF}}},
        {3, 0, 20, 0, {{0, 0x1F}, {1, 0xFF}, {2, 0xF8}}},
        {20, 0, 3, 0, {{0, 0x1F}, {1, 0xFF}, {2, 0xF8}}},
        {16, 5, 16, 5, {{402, 0x80}}},
        {0, 0, 7, 1, {{0, 0xFF}, {80, 0xFF}}},
        {3, 20, 20, 10, {{1600, 0x1F}, {1601, 0xFF}, {1602, 0xF8}}},
        {636, 3, 643, 3, {{319, 0x0F}, {320, 0xF0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " " +
                     std::to_string(c.x2) + "," + std::to_string(c.y2));
        // Op 3 is XOR, so from cleared planes the result is the mask itself, and a byte written
        // twice would cancel out and be missed.
        std::fill_n(m.vga.planes(), Vga::kPlaneSize, 0u);
        LogicBox(e, 3, c.x1, c.y1, c.x2, c.y2, 1);
        EXPECT_EQ(changedBytes(planes()), c.bytes);
    }
}

TEST_F(Helpers, LogicBoxTimeFollowsItsArea) {
    // Two display accesses for each byte of each row, as the renderers are charged.
    const auto cost = [&](std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
        const std::uint64_t start = m.clock.now();
        LogicBox(e, 0, x1, y1, x2, y2, 1);
        return m.clock.now() - start;
    };
    const std::uint64_t access = m.clock.cost().displayAccess;
    // The one-byte box is the baseline: subtracting it removes the fixed cost of a call, leaving
    // the extra bytes. A full line has 80 bytes, hence 79 more.
    const std::uint64_t one = cost(0, 0, 7, 0);
    EXPECT_EQ(cost(0, 0, 639, 0) - one, 79 * 2 * access);
    EXPECT_EQ(cost(0, 0, 639, 479) - one, (80 * 480 - 1) * 2 * access);
    EXPECT_EQ(cost(0, 0, 7, 99) - one, 99 * 2 * access);
}

TEST_F(Helpers, LogicBoxOperations) {
    struct Case {
        std::int16_t op;
        std::uint32_t result; // of background 0x0F0F3355 in colour 6 (planes 1 and 2)
    };
    // op 4 acts as 0 and op 5 as 1: only bits 0-1 select the function.
    constexpr Case cases[] = {{0, 0x00FFFF00}, {1, 0x000F3300}, {2, 0x0FFFFF55},
                              {3, 0x0FF0CC55}, {4, 0x00FFFF00}, {5, 0x000F3300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        std::fill_n(m.vga.planes(), Vga::kPlaneSize, 0x0F0F3355u);
        LogicBox(e, c.op, 8, 2, 15, 2, 6);
        // Row 2 starts at byte 160 and x 8 to 15 is the next byte. Its neighbours must keep the
        // background.
        EXPECT_EQ(m.vga.planes()[161], c.result);
        EXPECT_EQ(m.vga.planes()[160], 0x0F0F3355u);
        EXPECT_EQ(m.vga.planes()[162], 0x0F0F3355u);
    }
}

TEST_F(Helpers, LogicBoxXorTwiceRestoresAndRestoresTheRegisters) {
    scramble();
    const Planes before = planes();
    // Values other than the defaults, so the zeros expected at the end must come from LogicBox. It
    // leaves the registers at their defaults, not at what the caller had set.
    m.vga.setGc(Vga::SetReset, 7);
    m.vga.setGc(Vga::EnableSetReset, 3);
    LogicBox(e, 3, 3, 5, 300, 200, 13);
    EXPECT_FALSE(samePlanes(before, planes()));
    // The second call swaps x1 and x2, which must cover the same pixels for the XOR to undo the
    // first.
    LogicBox(e, 3, 300, 5, 3, 200, 13);
    EXPECT_TRUE(samePlanes(before, planes()));
    EXPECT_EQ(m.vga.gc(Vga::SetReset), 0);
    EXPECT_EQ(m.vga.gc(Vga::EnableSetReset), 0);
    EXPECT_EQ(m.vga.gc(Vga::DataRotate), 0);
    EXPECT_EQ(m.vga.gc(Vga::BitMask), 0xFF);
    EXPECT_EQ(m.vga.mapMask(), 0x0F);
}

TEST_F(Helpers, LogicBoxWritesOnlyTheEnabledPlanes) {
    // LogicBox leaves the map mask to the caller, so colour 15 reaches plane 3 alone.
    m.vga.setMapMask(0x08);
    LogicBox(e, 0, 0, 0, 7, 0, 15);
    EXPECT_EQ(m.vga.planes()[0], 0xFF000000u);
}

// Rows of a one-pixel-wide box at x = 0, as the offsets of their bytes.
std::map<int, int> columnZero(std::initializer_list<int> rows) {
    std::map<int, int> out;
    // Offsets wrap at 64K: row FFFFh times 80 comes to FFB0h, 80 bytes before the end of the
    // plane.
    for (int y : rows) out[(80 * y) & 0xFFFF] = 0x80;
    return out;
}

TEST_F(Helpers, LogicBoxRowsCompareUnsigned) {
    struct Case {
        std::int16_t y1, y2;
        std::map<int, int> bytes;
    };
    // The first row is drawn before the end is tested, so 20 to 10 still draws row 20. As
    // unsigned, -1 is FFFFh, already past 5, while -3 to -1 is an ordinary run of three rows.
    const Case cases[] = {
        {20, 10, columnZero({20})},
        {-1, 5, columnZero({0xFFFF})},
        {-3, -1, columnZero({0xFFFD, 0xFFFE, 0xFFFF})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y1) + ".." + std::to_string(c.y2));
        std::fill_n(m.vga.planes(), Vga::kPlaneSize, 0u);
        LogicBox(e, 3, 0, c.y1, 0, c.y2, 1);
        EXPECT_EQ(changedBytes(planes()), c.bytes);
    }
}

// A 16-bit row counter cannot exceed FFFFh, so a loop waiting for it to pass the last row would
// wrap to 0 and run on. OR is used because offsets repeat every 4096 rows, and XOR would clear
// bits set earlier.
TEST_F(Helpers, LogicBoxToRowFFFFEnds) {
    // 65066 rows, most of them wrapping over the planes; the loop must still stop.
    LogicBox(e, 2, 0, 470, 0, -1, 1);
    EXPECT_EQ(m.vga.planes()[80 * 479] & 0xFF, 0x80u);
    EXPECT_EQ(m.vga.planes()[(80 * 0xFFFF) & 0xFFFF] & 0xFF, 0x80u);
    EXPECT_EQ(m.vga.gc(Vga::BitMask), 0xFF);
}

} // namespace
} // namespace zk::test
