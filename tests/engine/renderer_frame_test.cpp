// What every renderer shares: the registers it leaves, colour, pen advance and write-back.
#include "engine/cell_layout.h"
#include "engine/renderers.h"
#include "engine_fixture.h"

namespace zk::test {
namespace {

// Runs renderers by name on the fixture's machine and checks what surrounds the glyph pixels: the
// registers left behind, the colour, the final pen position and the display offsets used. A
// typical test sets a known background, calls draw with col and row by reference, then compares
// planes() snapshots or the values written back. Where two runs are compared, both start from the
// same background, and the pen has to be reset in between because the renderers overwrite it.
// dirtyRegisters() has to run before a draw that expectRestored() judges, as two of the values
// checked there come from it.
class RendererFrame : public EngineTest {
  protected:
    // The returned addresses are not kept, so only what the call does to the engine can matter to
    // these tests.
    RendererFrame() {
        std::int16_t seg14, off14, segcur, offcur;
        GetRomFonts(e, seg14, off14, segcur, offcur);
    }
    std::uint16_t fontFor(std::string_view name) const {
        return name.starts_with("ZK16x24") ? font24 : font16;
    }
    // Registers a renderer must not touch, set to values no renderer writes.
    void dirtyRegisters() {
        m.vga.setGc(Vga::SetReset, 5);
        m.vga.setGc(Vga::DataRotate, 0x10);
        m.vga.setGc(Vga::ReadMapSelect, 2);
        m.vga.setMapMask(0x03);
        m.vga.out8(Vga::GcIndexPort, Vga::ColorCompare);
    }
    // EnableSetReset, BitMask, the index and the map mask must end at fixed values whatever they
    // held before. DataRotate and ReadMapSelect must still hold what dirtyRegisters() wrote, so a
    // renderer that reset them to 0 would fail here.
    void expectRestored() {
        EXPECT_EQ(m.vga.gc(Vga::EnableSetReset), 0);
        EXPECT_EQ(m.vga.gc(Vga::BitMask), 0xFF);
        EXPECT_EQ(m.vga.gcIndex(), Vga::BitMask);
        EXPECT_EQ(m.vga.mapMask(), 0x0F);
        EXPECT_EQ(m.vga.gc(Vga::DataRotate), 0x10);
        EXPECT_EQ(m.vga.gc(Vga::ReadMapSelect), 2);
    }
};

// One shape for each glyph source: loaded 8x16, loaded 16x24, ROM 8x8 and ROM 8x14. Between them
// they also cover doubled width, repeated lines, a line step of 3 and proportional advance.
constexpr const char* kSample[] = {"ZK8x16", "ZK16x24P", "ZK8x8WT", "ZK8x14WS3P"};

// With no characters the colour is never loaded, so SetReset keeps its 5, yet the map mask still
// has to go from 3 to 0Fh: the closing register writes do not depend on anything being drawn.
TEST_F(RendererFrame, EmptyMessageDrawsNothingAndLeavesSetResetAlone) {
    for (const char* name : kSample) {
        SCOPED_TRACE(name);
        scramble();
        const Planes before = planes();
        dirtyRegisters();
        std::int16_t col = 100, row = 50;
        draw(e, name, fontFor(name), 0, "", col, row, 8, 3, 9);
        EXPECT_EQ(col, 100);
        EXPECT_EQ(row, 50);
        EXPECT_TRUE(samePlanes(before, planes()));
        EXPECT_EQ(m.vga.gc(Vga::SetReset), 5);
        expectRestored();
    }
}

TEST_F(RendererFrame, DrawingLeavesTheColourInSetReset) {
    for (const char* name : kSample) {
        SCOPED_TRACE(name);
        dirtyRegisters();
        std::int16_t col = 100, row = 50;
        // Colour 1Ch has a bit above the low four. The check masks the register, so it accepts 0Ch
        // with or without that extra bit.
        draw(e, name, fontFor(name), 0, "AB", col, row, 8, 0, 0x1C);
        EXPECT_EQ(m.vga.gc(Vga::SetReset) & 0x0F, 0x0C);
        expectRestored();
    }
}

TEST_F(RendererFrame, OnlyTheLowFourBitsOfTheColourCount) {
    struct Case {
        std::int16_t clr;
        std::uint32_t background;
        int want;
    };
    // 31 is 11111b and gives 15; -2 ends in 1110b and gives 14. Colour 0 goes on an all-ones
    // background, where it shows only if the renderer clears plane bits as well as setting them.
    constexpr Case cases[] = {{31, 0, 15}, {0, 0xFFFFFFFF, 0}, {-2, 0, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clr);
        std::fill_n(m.vga.planes(), Vga::kPlaneSize, c.background);
        std::int16_t col = 0, row = 0;
        ZK8x16(e, std::int16_t(font16), 0, std::string(1, char(kSolid)), col, row, 8, 0, c.clr);
        EXPECT_EQ(pixel(0, 0), c.want);
        EXPECT_EQ(pixel(7, 15), c.want);
        // The solid cell covers x = 0 to 7, so x = 8 must keep the background.
        EXPECT_EQ(pixel(8, 0), c.background ? 15 : 0);
    }
}

TEST_F(RendererFrame, PenAdvanceAndWriteBack) {
    struct Case {
        const char* name;
        std::string message;
        std::int16_t col, row, xstep, ystep;
        std::int16_t endCol, endRow;
    };
    // A proportional advance is xstep less the trims of this character and the next; the last
    // character has only its own. For the 16x24 "AB" that is 16 - (3 - 2) = 15, then 16 - (-2) =
    // 18. The pen wraps as a 16-bit value: 32760 + 10 + 10 = 32780 is stored as -32756.
    const Case cases[] = {
        // Trims of this character and the next: 8 - (0 + 1), then 8 - (1 + 0).
        {"ZK8x16P", "AB", 100, 40, 8, 0, 114, 40},
        {"ZK8x16P", "il", 100, 40, 8, 0, 110, 40},
        {"ZK8x16WP", "il", 100, 40, 16, 0, 123, 40},
        {"ZK8x14P", "Hi", 100, 40, 8, 0, 112, 40},
        {"ZK8x8P", "il", 100, 40, 8, 0, 110, 40},
        {"ZK8x14WS3P", ",,", 100, 40, 16, 0, 100 + 8 + 12, 40},
        // Only printable ASCII is trimmed; control codes are drawn as glyphs, nothing more.
        {"ZK8x16P", "\n\t\x81", 100, 40, 8, 0, 124, 40},
        // Stacked, leftwards, and with 16-bit wrap of the pen.
        {"ZK8x14", "AB", 100, 40, 0, 14, 100, 68},
        {"ZK8x16", "ABA", 300, 40, -20, 0, 240, 40},
        {"ZK8x16", "AB", 32760, -32760, 10, -10, -32756, 32756},
        {"ZK8x16WSP", "AB", 32760, 0, 16, 0, 32760 + 14 + 15 - 65536, 0},
        // A 16x24 font's own trim words, negative ones included: 'A' 3, 'B' -2, others 0.
        {"ZK16x24P", "AB", 100, 40, 16, 0, 100 + 15 + 18, 40},
        {"ZK16x24P", "CD", 100, 40, 16, 0, 132, 40},
        {"ZK16x24", "AB", 100, 40, 16, 0, 132, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " \"" + c.message + "\"");
        std::int16_t col = c.col, row = c.row;
        draw(e, c.name, fontFor(c.name), 0, c.message, col, row, c.xstep, c.ystep, 3);
        EXPECT_EQ(col, c.endCol);
        EXPECT_EQ(row, c.endRow);
    }
}

TEST_F(RendererFrame, SixteenBySixteenIgnoresTheFontOffset) {
    for (const char* name : {"ZK16x24", "ZK16x24P"}) {
        SCOPED_TRACE(name);
        scramble();
        std::int16_t col = 50, row = 60;
        draw(e, name, font24, 0, "ABA", col, row, 16, 0, 6);
        const Planes withZero = planes();
        const std::int16_t endZero = col;

        scramble();
        // The first draw moved col, so the pen must go back before the second one.
        col = 50;
        row = 60;
        draw(e, name, font24, 1234, "ABA", col, row, 16, 0, 6);
        EXPECT_TRUE(samePlanes(withZero, planes()));
        EXPECT_EQ(col, endZero);
    }
}

TEST_F(RendererFrame, EightByEightCodesPastTheRomSetAreBlank) {
    scramble();
    const Planes before = planes();
    std::int16_t col = 10, row = 10;
    // The three blank codes still advance the pen, 10 + 3 * 8 = 34.
    ZK8x8(e, "\x80\xC5\xFF", col, row, 8, 0, 15);
    EXPECT_TRUE(samePlanes(before, planes()));
    EXPECT_EQ(col, 34);
}

TEST_F(RendererFrame, FontOffsetSelectsWhereTheGlyphsStart) {
    // Offset 16 moves every code one glyph on: code 'A' - 1 then draws the fixture's 'A'.
    scramble();
    std::int16_t col = 20, row = 20;
    ZK8x16(e, std::int16_t(font16), 0, "A", col, row, 8, 0, 5);
    const Planes direct = planes();
    scramble();
    col = 20;
    // '@' is 40h and 'A' is 41h, so 16 + 16 * 40h equals 16 * 41h and both calls read the same 16
    // bytes. Only col was reset above, because a ystep of 0 leaves row at 20.
    ZK8x16(e, std::int16_t(font16), 16, "@", col, row, 8, 0, 5);
    EXPECT_TRUE(samePlanes(direct, planes()));
}

TEST_F(RendererFrame, EachCharacterCostsTime) {
    const std::uint64_t before = m.clock.work();
    std::int16_t col = 0, row = 0;
    ZK8x16(e, std::int16_t(font16), 0, "ABAB", col, row, 8, 0, 5);
    // A lower bound, so costs charged on top of the four characters do not break the test.
    EXPECT_GE(m.clock.work() - before, 4 * m.clock.cost().rendererChar);
}

// Display offsets wrap at 64 KiB: a cell across the wrap lands byte for byte as one that
// does not, moved by the same distance.
TEST_F(RendererFrame, CellAcrossTheWrapDrawsAsElsewhere) {
    for (const char* name : kSample) {
        SCOPED_TRACE(name);
        // A uniform background is needed here: the two results are compared at shifted offsets,
        // where a patterned one would differ by itself.
        std::fill_n(m.vga.planes(), Vga::kPlaneSize, 0u);
        std::int16_t col = 16, row = 100;
        draw(e, name, fontFor(name), 0, "AB", col, row, 16, 0, 11);
        const Planes away = planes();
        std::fill_n(m.vga.planes(), Vga::kPlaneSize, 0u);
        // Row 818 starts 96 bytes before the wrap.
        col = 16;
        row = 818;
        draw(e, name, fontFor(name), 0, "AB", col, row, 16, 0, 11);
        const Planes across = planes();
        // 718 lines are 57440 bytes. Comparing the whole of the planes modulo their size also
        // catches bytes written outside the cell.
        const unsigned shift = 80u * (818 - 100);
        for (unsigned i = 0; i < Vga::kPlaneSize; ++i)
            ASSERT_EQ(across[(i + shift) % Vga::kPlaneSize], away[i]) << i;
    }
}

// A cell whose last byte is the planes' last lands as one drawn elsewhere, with nothing
// read or written past the planes.
TEST_F(RendererFrame, CellEndingAtThePlanesEndDrawsAsElsewhere) {
    for (const RendererEntry& r : kRendererTable) {
        SCOPED_TRACE(r.name);
        const SourceLayout source = layoutOf(r.form.source);
        const ShapeLayout shape = layoutOf(r.form.shape);
        // A shifted 8-pixel row spreads over 2 bytes; a 16-pixel row, stored or doubled, over 3.
        const unsigned bytes = source.bytesPerRow == 2 || shape.doubled ? 3 : 2;
        const unsigned lastLine = (source.rows - 1) * shape.lineStep + shape.repeats - 1;
        const unsigned o = unsigned(Vga::kPlaneSize) - 80 * lastLine - bytes;
        constexpr unsigned kLinesUp = 400;
        auto drawAt = [&](unsigned line) {
            std::fill_n(m.vga.planes(), Vga::kPlaneSize, 0u);
            // The extra 3 pixels shift the glyph off the byte boundary, so that it reaches into
            // the additional byte counted above.
            std::int16_t col = std::int16_t(8 * (o % 80) + 3), row = std::int16_t(line);
            draw(e, r.name, fontFor(r.name), 0, "A", col, row, 16, 0, 11);
            return planes();
        };
        const Planes atEnd = drawAt(o / 80), away = drawAt(o / 80 - kLinesUp);
        // Two blank results would compare equal, so make sure there is something to compare.
        ASSERT_NE(away, Planes(Vga::kPlaneSize, 0u)) << "nothing drawn";
        for (unsigned i = 0; i + 80 * kLinesUp < Vga::kPlaneSize; ++i)
            ASSERT_EQ(atEnd[i + 80 * kLinesUp], away[i]) << i;
    }
}

} // namespace
} // namespace zk::test
