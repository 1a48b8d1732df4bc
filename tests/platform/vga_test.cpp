#include <gtest/gtest.h>

#include <ostream>

#include "platform/machine.h"
#include "platform/set_reset_writer.h"

namespace zk {
namespace {

struct WriteCase {
    const char* name;
    std::uint8_t function; // 0 replace, 1 AND, 2 OR, 3 XOR
    std::uint8_t setReset, enableSetReset, bitMask, mapMask, data;
    std::uint32_t before, expected; // plane k in byte k
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class VgaWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(VgaWrite, CombinesLatchesAsWriteModeZero) {
    const WriteCase& c = GetParam();
    Machine m;
    m.basic.screen(12);
    m.vga.planes()[100] = c.before;
    m.vga.setGc(Vga::SetReset, c.setReset);
    m.vga.setGc(Vga::EnableSetReset, c.enableSetReset);
    m.vga.setGc(Vga::DataRotate, std::uint8_t(c.function << 3));
    m.vga.setGc(Vga::BitMask, c.bitMask);
    m.vga.setMapMask(c.mapMask);
    m.vga.read(100);
    m.vga.write(100, c.data);
    EXPECT_EQ(m.vga.planes()[100], c.expected) << c.name;
}

// Planes before: 0xF0 in plane 0, 0x0F in plane 1, 0xFF in plane 2, 0x00 in plane 3.
constexpr std::uint32_t kBefore = 0x00FF0FF0;

INSTANTIATE_TEST_SUITE_P(
    Functions, VgaWrite,
    ::testing::Values(
        // Set/reset colour 5 (planes 0 and 2) everywhere.
        WriteCase{"replace sr", 0, 5, 0x0F, 0xFF, 0x0F, 0x00, kBefore, 0x00FF00FF},
        // Only the bit mask's pixels change; the rest comes from the latches.
        WriteCase{"replace masked", 0, 5, 0x0F, 0x0C, 0x0F, 0x00, kBefore, 0x00FF03FC},
        WriteCase{"and", 1, 5, 0x0F, 0xFF, 0x0F, 0x00, kBefore, 0x00FF00F0},
        WriteCase{"or", 2, 5, 0x0F, 0xFF, 0x0F, 0x00, kBefore, 0x00FF0FFF},
        WriteCase{"xor", 3, 5, 0x0F, 0xFF, 0x0F, 0x00, kBefore, 0x00000F0F},
        // Without set/reset the processor byte goes to every enabled plane.
        WriteCase{"cpu data", 0, 0, 0x00, 0xFF, 0x0F, 0x3C, kBefore, 0x3C3C3C3C},
        // Enable set/reset on planes 0-1 only: planes 2-3 take the data byte.
        WriteCase{"partial esr", 0, 0x01, 0x03, 0xFF, 0x0F, 0xAA, kBefore, 0xAAAA00FF},
        // Map mask keeps planes 1 and 3 untouched.
        WriteCase{"map mask", 0, 0x0F, 0x0F, 0xFF, 0x05, 0x00, kBefore, 0x00FF0FFF}),
    [](const auto& param) {
        std::string n = param.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(Vga, ReadLoadsLatchesAndReturnsTheSelectedPlane) {
    Machine m;
    m.basic.screen(12);
    m.vga.planes()[7] = 0x44332211;
    for (std::uint8_t plane = 0; plane < 4; ++plane) {
        m.vga.setGc(Vga::ReadMapSelect, plane);
        EXPECT_EQ(m.vga.read(7), 0x11 * (plane + 1));
    }
    EXPECT_EQ(m.vga.latches(), 0x44332211u);
}

TEST(Vga, PortsReachTheRegisters) {
    Machine m;
    m.basic.screen(12);
    m.vga.out8(0x3C4, 2);
    m.vga.out8(0x3C5, 0x08);
    EXPECT_EQ(m.vga.mapMask(), 0x08);
    m.vga.out8(0x3CE, 8);
    m.vga.out8(0x3CF, 0x81);
    EXPECT_EQ(m.vga.gc(Vga::BitMask), 0x81);
    EXPECT_EQ(m.vga.gcIndex(), 8);
    // DAC data port: three writes per register, then the index moves on.
    m.vga.out8(0x3C8, 3);
    for (int v = 1; v <= 6; ++v) m.vga.out8(0x3C9, std::uint8_t(v));
    EXPECT_EQ(m.vga.dac(3), (Vga::DacEntry{1, 2, 3}));
    EXPECT_EQ(m.vga.dac(4), (Vga::DacEntry{4, 5, 6}));
}

TEST(Vga, PlaneSetsExpandToWholePlaneBytes) {
    for (unsigned n = 0; n < 16; ++n)
        for (unsigned k = 0; k < 4; ++k)
            EXPECT_EQ((expandPlanes(n) >> (8 * k)) & 0xFFu, (n >> k) & 1u ? 0xFFu : 0u) << n;
}

TEST(Vga, ModeSetDefaults) {
    EXPECT_EQ(Vga::defaultDac(6), (Vga::DacEntry{42, 21, 0}));
    EXPECT_EQ(Vga::defaultDac(8), (Vga::DacEntry{21, 21, 21}));
    EXPECT_EQ(Vga::defaultDac(15), (Vga::DacEntry{63, 63, 63}));
    // Bit rule above 16: red 42*bit2 + 21*bit5, green bits 1/4, blue bits 0/3.
    EXPECT_EQ(Vga::defaultDac(0x3F), (Vga::DacEntry{63, 63, 63}));
    EXPECT_EQ(Vga::defaultDac(0x14), (Vga::DacEntry{42, 21, 0}));
    EXPECT_EQ(Vga::defaultDac(0x19), (Vga::DacEntry{0, 21, 63}));
}

// The renderers' writer must store exactly what the port write and the read-write-back do,
// for every function and map mask, and leave the same latch and bit mask behind.
TEST(VgaSetResetWriter, StoresAsTheBytePath) {
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (std::uint8_t function = 0; function < 4; ++function) {
        for (int mapMask : {0x0F, 0x05}) {
            Machine bytePath, writer;
            for (Machine* m : {&bytePath, &writer}) {
                m->basic.screen(12);
                m->vga.setGc(Vga::EnableSetReset, 0x0F);
                m->vga.setGc(Vga::SetReset, 0x09);
                m->vga.setGc(Vga::DataRotate, std::uint8_t(function << 3));
                m->vga.setMapMask(std::uint8_t(mapMask));
                m->vga.out8(Vga::GcIndexPort, Vga::BitMask);
            }
            for (int i = 0; i < 64; ++i) {
                const std::uint32_t v = next();
                bytePath.vga.planes()[i] = writer.vga.planes()[i] = v;
            }
            Vga::SetResetWriter w(writer.vga);
            ASSERT_EQ(w.plain(), function == 0 && mapMask == 0x0F);
            for (int i = 0; i < 64; ++i) {
                const auto offset = std::uint16_t(next() % 64);
                const auto mask = std::uint8_t(next() >> 8);
                bytePath.vga.out8(Vga::GcDataPort, mask);
                bytePath.vga.readWriteBackUncharged(offset);
                if (w.plain())
                    w.touch<true>(w.planes() + offset, mask);
                else
                    w.touch<false>(w.planes() + offset, mask);
            }
            w.commit();
            SCOPED_TRACE(int(function));
            EXPECT_TRUE(
                std::equal(bytePath.vga.planes(), bytePath.vga.planes() + 64, writer.vga.planes()));
            EXPECT_EQ(writer.vga.latches(), bytePath.vga.latches());
            EXPECT_EQ(writer.vga.gc(Vga::BitMask), bytePath.vga.gc(Vga::BitMask));
        }
    }
}

} // namespace
} // namespace zk
