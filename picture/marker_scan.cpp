#include "picture/marker_scan.h"

#include <array>
#include <bit>
#include <cstring>

#include "picture/bit_copy.h"
#include "picture/vgx_format.h"

namespace zk::vgx {

namespace {

std::uint16_t wordAt(const std::uint8_t* bytes, std::size_t w) {
    return std::uint16_t(bytes[2 * w] | (bytes[2 * w + 1] << 8));
}

std::size_t findOneByOne(const std::uint8_t* bytes, std::size_t w, std::size_t end) {
    while (w < end && !isMarker(wordAt(bytes, w))) ++w;
    return w;
}

// Four 16-bit lanes to a 64-bit group. The patterns are built from bytes, so the lanes line up
// with the words in either byte order.
std::uint64_t repeated(std::uint8_t lo, std::uint8_t hi) {
    return bitCopy<std::uint64_t>(std::array<std::uint8_t, 8>{lo, hi, lo, hi, lo, hi, lo, hi});
}
const std::uint64_t kEndLanes = repeated(0x0F, 0x27);
const std::uint64_t kRunLanes = repeated(0x89, 0x3E); // 3E88h with its low bit set
const std::uint64_t kLowBit = repeated(0x01, 0x00);
constexpr std::uint64_t kLow15 = 0x7FFF7FFF7FFF7FFFu;

// The top bit of each lane that is zero; no carry crosses a lane, so no other lane is marked.
constexpr std::uint64_t zeroLanes(std::uint64_t v) {
    return ~(((v & kLow15) + kLow15) | v | kLow15);
}

std::uint64_t markerLanes(const std::uint8_t* bytes) {
    std::uint64_t x;
    std::memcpy(&x, bytes, sizeof x);
    return zeroLanes(x ^ kEndLanes) | zeroLanes((x | kLowBit) ^ kRunLanes);
}

// The first marked word of a non-zero group, in memory order.
std::size_t firstLane(std::uint64_t lanes) {
    if constexpr (std::endian::native == std::endian::little)
        return std::size_t(std::countr_zero(lanes)) / 16;
    else
        return std::size_t(std::countl_zero(lanes)) / 16;
}

} // namespace

std::size_t findMarkerInGroups(const std::uint8_t* bytes, std::size_t w, std::size_t end) {
    for (; w + 8 <= end; w += 8) {
        const std::uint64_t a = markerLanes(bytes + 2 * w), b = markerLanes(bytes + 2 * w + 8);
        if ((a | b) != 0) return w + (a != 0 ? firstLane(a) : 4 + firstLane(b));
    }
    return findOneByOne(bytes, w, end);
}

#if ZK_CPU_SSE2
std::size_t findMarkerInVectors(const std::uint8_t* bytes, std::size_t w, std::size_t end) {
    auto marked = [](const std::uint8_t* p) {
        return markedWords(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    };
    for (; w + 16 <= end; w += 16) {
        const unsigned hits = marked(bytes + 2 * w) | (marked(bytes + 2 * w + 16) << 16);
        if (hits != 0) return w + std::size_t(std::countr_zero(hits)) / 2;
    }
    return findOneByOne(bytes, w, end);
}
#endif

std::size_t findMarker(const std::uint8_t* bytes, std::size_t from, std::size_t end) {
#if ZK_CPU_SSE2
    return findMarkerInVectors(bytes, from, end);
#else
    return findMarkerInGroups(bytes, from, end);
#endif
}

} // namespace zk::vgx
