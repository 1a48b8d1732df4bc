// The memory's bulk moves must do exactly what their byte loops do, at the same cost.
#include <functional>

#include "picture_fixture.h"

namespace zk::test {
namespace {

struct Op {
    const char* what;
    std::function<void(Machine&)> bulk, bytes;
};

void prepare(Machine& m) {
    m.basic.screen(12);
    std::mt19937 gen(3);
    for (std::uint32_t a = 0x500; a < 0xA0000; ++a) m.memory.raw()[a] = std::uint8_t(gen());
    for (std::size_t i = 0; i < 65536; ++i) m.vga.planes()[i] = std::uint32_t(gen());
}

TEST(MemoryBulk, MatchesTheByteLoop) {
    constexpr std::uint16_t kA = 0x3000, kB = 0x3400, kVga = 0xA000;
    auto loopCopy = [](Machine& m, std::uint16_t ss, std::uint16_t so, std::uint16_t ds,
                       std::uint16_t dso, std::uint32_t n) {
        for (std::uint32_t i = 0; i < n; ++i)
            m.memory.write8(ds, std::uint16_t(dso + i), m.memory.read8(ss, std::uint16_t(so + i)));
    };
    auto registers = [](Machine& m) {
        m.vga.setMapMask(0x05);
        m.vga.setGc(Vga::SetReset, 0x0A);
        m.vga.setGc(Vga::EnableSetReset, 0x03);
        m.vga.setGc(Vga::BitMask, 0x3C);
        m.vga.setGc(Vga::ReadMapSelect, 2);
        m.vga.read(77); // latches
    };
    // A copy into display memory under `mapMask` alone, the other registers at rest.
    auto toPlanes = [&](const char* what, std::uint8_t mapMask, std::uint16_t from,
                        std::uint16_t to, std::uint32_t n) {
        return Op{what,
                  [=](Machine& m) {
                      m.vga.setMapMask(mapMask);
                      m.memory.copy(kA, from, kVga, to, n);
                  },
                  [=](Machine& m) {
                      m.vga.setMapMask(mapMask);
                      loopCopy(m, kA, from, kVga, to, n);
                  }};
    };
    const std::vector<Op> ops = {
        {"ram to ram", [](Machine& m) { m.memory.copy(kA, 10, kB, 3, 5000); },
         [&](Machine& m) { loopCopy(m, kA, 10, kB, 3, 5000); }},
        {"ram upwards over itself", [](Machine& m) { m.memory.copy(kA, 0, kA, 3, 100); },
         [&](Machine& m) { loopCopy(m, kA, 0, kA, 3, 100); }},
        {"ram into the BIOS area", [](Machine& m) { m.memory.copy(kA, 0, 0x0040, 0x10, 40); },
         [&](Machine& m) { loopCopy(m, kA, 0, 0x0040, 0x10, 40); }},
        {"ram wrapping in its segment", [](Machine& m) { m.memory.copy(kA, 0xFFF0, kB, 0, 40); },
         [&](Machine& m) { loopCopy(m, kA, 0xFFF0, kB, 0, 40); }},
        {"ram to display",
         [&](Machine& m) {
             registers(m);
             m.memory.copy(kA, 0, kVga, 100, 38400);
         },
         [&](Machine& m) {
             registers(m);
             loopCopy(m, kA, 0, kVga, 100, 38400);
         }},
        // The loader's state: one plane, the rest at rest; an odd length, off a 16-byte step.
        toPlanes("ram to one display plane", 0x04, 1, 7, 38403),
        toPlanes("ram to two display planes", 0x0A, 3, 1, 1000),
        {"ram to display with XOR",
         [&](Machine& m) {
             registers(m);
             m.vga.setGc(Vga::DataRotate, 3 << 3);
             m.memory.copy(kA, 0, kVga, 0, 3000);
         },
         [&](Machine& m) {
             registers(m);
             m.vga.setGc(Vga::DataRotate, 3 << 3);
             loopCopy(m, kA, 0, kVga, 0, 3000);
         }},
        {"display to ram",
         [&](Machine& m) {
             registers(m);
             m.memory.copy(kVga, 5, kB, 0, 38400);
         },
         [&](Machine& m) {
             registers(m);
             loopCopy(m, kVga, 5, kB, 0, 38400);
         }},
        {"fill words", [](Machine& m) { m.memory.fillWords(kA, 1, 0x12FF, 3000); },
         [](Machine& m) {
             for (std::uint16_t i = 0; i < 3000; ++i)
                 m.memory.write16(kA, std::uint16_t(1 + 2 * i), 0x12FF);
         }},
        {"copy in and out",
         [](Machine& m) {
             std::vector<std::uint8_t> v(4001);
             m.memory.copyOut(kA, 0, v);
             m.memory.copyIn(kVga, 9, v);
             m.memory.copyOut(kVga, 100, v);
             m.memory.copyIn(kB, 0, v);
         },
         [&](Machine& m) {
             loopCopy(m, kA, 0, kVga, 9, 4001);
             loopCopy(m, kVga, 100, kB, 0, 4001);
         }},
    };
    for (const Op& op : ops) {
        Machine bulk, bytes;
        prepare(bulk);
        prepare(bytes);
        const std::uint64_t start = bulk.clock.work();
        ASSERT_EQ(start, bytes.clock.work());
        op.bulk(bulk);
        op.bytes(bytes);
        SCOPED_TRACE(op.what);
        EXPECT_EQ(bulk.clock.work(), bytes.clock.work());
        EXPECT_TRUE(
            std::equal(bulk.memory.raw(), bulk.memory.raw() + Memory::kSize, bytes.memory.raw()));
        EXPECT_TRUE(std::equal(bulk.vga.planes(), bulk.vga.planes() + 65536, bytes.vga.planes()));
        EXPECT_EQ(bulk.vga.latches(), bytes.vga.latches());
    }
}

} // namespace
} // namespace zk::test
