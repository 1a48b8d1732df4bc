// Planes and palette to ARGB in one pass: the window's frame, drawn whenever the screen changed.
#include <cstring>

#include "platform/cpu_features.h"
#include "platform/planar_pixels.h"
#include "platform/scanout.h"

#if ZK_CPU_X86_DISPATCH
#include <tmmintrin.h>
#endif

namespace zk {

namespace {

// Two pixels a step: a table of every pair of colours, built once per frame.
void argbByColourPairs(const std::uint32_t* planes, std::size_t count,
                       const std::array<std::uint32_t, 16>& palette, std::uint32_t* out) {
    std::array<std::uint64_t, 256> pairs;
    for (std::size_t i = 0; i < 256; ++i)
        pairs[i] = palette[i & 15] | std::uint64_t(palette[i >> 4]) << 32;
    for (std::size_t o = 0; o < count; ++o) {
        const std::uint64_t px = eightPixels(planes[o]);
        // Byte 2k now holds pixel 2k in its low and pixel 2k + 1 in its high nibble.
        const std::uint64_t q = px | px >> 4;
        std::array<std::uint64_t, 4> argb;
        for (std::size_t k = 0; k < 4; ++k) argb[k] = pairs[(q >> (16 * k)) & 0xFF];
        std::memcpy(out + 8 * o, argb.data(), sizeof argb);
    }
}

#if ZK_CPU_X86_DISPATCH
// Sixteen pixels a step: their colour numbers (from the plane tables, which beat spreading
// and testing the plane bits in vector lanes) pick each of the four channel bytes from a
// 16-byte table, and the four channels interleave into sixteen ARGB words.
[[gnu::target("ssse3")]] void argbByChannelShuffles(const std::uint32_t* planes, std::size_t count,
                                                    const std::array<std::uint32_t, 16>& palette,
                                                    std::uint32_t* out) {
    std::array<std::array<std::uint8_t, 16>, 4> channel;
    for (std::size_t i = 0; i < 16; ++i)
        for (std::size_t c = 0; c < 4; ++c) channel[c][i] = std::uint8_t(palette[i] >> (8 * c));
    auto load = [](const std::array<std::uint8_t, 16>& a) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.data()));
    };
    const __m128i b = load(channel[0]), g = load(channel[1]), r = load(channel[2]),
                  a = load(channel[3]);
    std::size_t o = 0;
    for (; o + 2 <= count; o += 2) {
        const __m128i index = _mm_set_epi64x(std::int64_t(eightPixels(planes[o + 1])),
                                             std::int64_t(eightPixels(planes[o])));
        const __m128i bs = _mm_shuffle_epi8(b, index), gs = _mm_shuffle_epi8(g, index);
        const __m128i rs = _mm_shuffle_epi8(r, index), as = _mm_shuffle_epi8(a, index);
        const __m128i bgLo = _mm_unpacklo_epi8(bs, gs), bgHi = _mm_unpackhi_epi8(bs, gs);
        const __m128i raLo = _mm_unpacklo_epi8(rs, as), raHi = _mm_unpackhi_epi8(rs, as);
        __m128i* dst = reinterpret_cast<__m128i*>(out + 8 * o);
        _mm_storeu_si128(dst, _mm_unpacklo_epi16(bgLo, raLo));
        _mm_storeu_si128(dst + 1, _mm_unpackhi_epi16(bgLo, raLo));
        _mm_storeu_si128(dst + 2, _mm_unpacklo_epi16(bgHi, raHi));
        _mm_storeu_si128(dst + 3, _mm_unpackhi_epi16(bgHi, raHi));
    }
    argbByColourPairs(planes + o, count - o, palette, out + 8 * o);
}
#endif

} // namespace

bool planarToArgbIsVector() {
    return cpu::hasSsse3();
}

void planarToArgb(const std::uint32_t* planes, std::size_t count,
                  const std::array<std::uint32_t, 16>& palette, std::uint32_t* out, bool portable) {
#if ZK_CPU_X86_DISPATCH
    if (!portable && cpu::hasSsse3()) {
        argbByChannelShuffles(planes, count, palette, out);
        return;
    }
#endif
    argbByColourPairs(planes, count, palette, out);
}

} // namespace zk
