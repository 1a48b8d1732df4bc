#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zk {

// spread[k][b] has byte i set to bit (7 - i) of b, moved to bit k: one plane's bits of eight
// pixels at once, ready to be ORed with the other planes'.
struct PlaneSpread {
    std::array<std::array<std::uint64_t, 256>, 4> v{};
    constexpr PlaneSpread() {
        for (unsigned k = 0; k < 4; ++k)
            for (unsigned b = 0; b < 256; ++b)
                for (unsigned i = 0; i < 8; ++i)
                    if (b & (0x80u >> i)) v[k][b] |= std::uint64_t(1) << (8 * i + k);
    }
};
inline constexpr PlaneSpread kPlaneSpread;

// The colour numbers of the eight pixels at one planar offset, leftmost in the low byte.
[[gnu::always_inline]] inline std::uint64_t eightPixels(std::uint32_t p) {
    const auto& t = kPlaneSpread.v;
    return t[0][p & 0xFF] | t[1][(p >> 8) & 0xFF] | t[2][(p >> 16) & 0xFF] | t[3][p >> 24];
}

// The same from the offset's word in memory, its bytes read one by one where they are the
// planes in order: loads in place of shifts, which leaves the integer units to the rest of a
// busy loop.
[[gnu::always_inline]] inline void storeEightPixels(const std::uint32_t* word, std::uint8_t* out) {
    std::uint64_t px;
    if constexpr (std::endian::native == std::endian::little) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(word);
        const auto& t = kPlaneSpread.v;
        px = t[0][b[0]] | t[1][b[1]] | t[2][b[2]] | t[3][b[3]];
    } else {
        px = eightPixels(*word);
    }
    std::memcpy(out, &px, 8);
}

inline void planarToIndices(const std::uint32_t* planes, std::size_t count, std::uint8_t* out) {
    for (std::size_t o = 0; o < count; ++o) {
        const std::uint64_t px = eightPixels(planes[o]);
        std::memcpy(out + 8 * o, &px, 8);
    }
}

} // namespace zk
