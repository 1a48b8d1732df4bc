#include "picture/plane_copy.h"

#include "picture_fixture.h"

namespace zk::test {
namespace {

class PlaneCopyTest : public PictureTest {
  protected:
    PlaneCopyTest() {
        for (auto& seg : cache) seg = m.basic.dimFar(2 * 19201);
    }
    PictureCache cache{};
};

TEST_F(PlaneCopyTest, SaveThenRestoreBringsBackEveryPixel) {
    for (std::int16_t direction : std::vector<std::int16_t>{1, -1, 32767}) {
        scribble(std::uint32_t(direction + 100));
        const auto saved = allPlanes();
        PlaneCopy(m, cache, direction);
        EXPECT_EQ(m.vga.gc(Vga::ReadMapSelect), 3);
        for (int k = 0; k < 4; ++k)
            for (std::uint16_t i = 0; i < vgx::kPlaneBytes; ++i)
                ASSERT_EQ(m.memory.read8(cache[std::size_t(k)], i),
                          std::uint8_t(saved[i] >> (8 * k)));

        m.basic.line(0, 0, 639, 479, 9, LineKind::FilledBox);
        m.basic.circle(320, 240, 100, 4);
        PlaneCopy(m, cache, 0);
        EXPECT_EQ(m.vga.mapMask(), 0x08);
        for (std::size_t i = 0; i < vgx::kPlaneBytes; ++i)
            ASSERT_EQ(m.vga.planes()[i], saved[i]) << "direction " << direction << " byte " << i;
    }
}

TEST_F(PlaneCopyTest, CacheBuffersHoldThePlaneFromTheirFirstWord) {
    m.basic.pset(0, 0, 5);     // planes 0 and 2, bit 7 of byte 0
    m.basic.pset(639, 479, 8); // plane 3, bit 0 of byte 38399
    PlaneCopy(m, cache, 1);
    EXPECT_EQ(m.memory.read8(cache[0], 0), 0x80);
    EXPECT_EQ(m.memory.read8(cache[1], 0), 0x00);
    EXPECT_EQ(m.memory.read8(cache[2], 0), 0x80);
    EXPECT_EQ(m.memory.read8(cache[3], 38399), 0x01);
    EXPECT_EQ(m.memory.read16(cache[3], 38400), 0); // word 19201 is not part of the plane
}

} // namespace
} // namespace zk::test
