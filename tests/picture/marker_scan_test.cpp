#include "picture/marker_scan.h"

#include "picture_fixture.h"

namespace zk::test {
namespace {

TEST(MarkerScan, BothWaysFindTheFirstMarker) {
    // Markers among near misses (one bit away, bytes swapped), at every offset of a group.
    const std::vector<std::uint16_t> words = {0x3E89, 0x3E88, 0x270F, 0x3E8A, 0x3E8B, 0x3E08,
                                              0x3F88, 0xBE89, 0x270E, 0x2707, 0x272F, 0x0F27,
                                              0x893E, 0x883E, 0x0000, 0xFFFF, 0x1234};
    std::mt19937 gen(9);
    std::vector<std::uint8_t> bytes(2 * 300);
    for (int trial = 0; trial < 2000; ++trial) {
        for (std::size_t i = 0; i < bytes.size() / 2; ++i) {
            // Mostly near misses, so that stretches without a marker are long.
            std::uint16_t w = words[3 + gen() % (words.size() - 3)];
            if (gen() % 40 == 0) w = words[gen() % 3];
            bytes[2 * i] = std::uint8_t(w);
            bytes[2 * i + 1] = std::uint8_t(w >> 8);
        }
        const std::size_t end = 1 + gen() % 300, from = gen() % end;
        std::size_t expected = from;
        while (expected < end &&
               !vgx::isMarker(std::uint16_t(bytes[2 * expected] | (bytes[2 * expected + 1] << 8))))
            ++expected;
        ASSERT_EQ(vgx::findMarkerInGroups(bytes.data(), from, end), expected) << trial;
#if ZK_CPU_SSE2
        ASSERT_EQ(vgx::findMarkerInVectors(bytes.data(), from, end), expected) << trial;
#endif
        ASSERT_EQ(vgx::findMarker(bytes.data(), from, end), expected) << trial;
    }
}

} // namespace
} // namespace zk::test
