#include "platform/plane_merge.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZK_MERGE_AVX2 1
#endif

namespace zk {

namespace {

#ifdef ZK_MERGE_AVX2
// Sixteen bytes a step into two 8-word vectors by byte shuffles, whose zero lanes leave out
// the planes `pass` does not take: only when `pass` takes whole plane bytes and nothing is
// fixed, which is a plain store to the enabled planes.
[[gnu::target("avx2")]] std::size_t avx2Plain(std::uint32_t* out, const std::uint8_t* src,
                                              std::size_t count, std::uint32_t pass,
                                              std::uint32_t keep) {
    std::array<std::uint8_t, 64> control;
    for (std::size_t half = 0; half < 2; ++half)
        for (std::size_t lane = 0; lane < 2; ++lane)
            for (std::size_t b = 0; b < 16; ++b)
                control[32 * half + 16 * lane + b] = (pass >> (8 * (b % 4)) & 0xFF) != 0
                                                         ? std::uint8_t(8 * half + 4 * lane + b / 4)
                                                         : std::uint8_t(0x80);
    const __m256i spread0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(control.data()));
    const __m256i spread1 =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(control.data() + 32));
    const __m256i vKeep = _mm256_set1_epi32(int(keep));
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i b =
            _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
        // Written out twice: a lambda here would not take on the function's target.
        auto* p = reinterpret_cast<__m256i*>(out + i);
        const __m256i old0 = _mm256_and_si256(_mm256_loadu_si256(p), vKeep);
        const __m256i old1 = _mm256_and_si256(_mm256_loadu_si256(p + 1), vKeep);
        _mm256_storeu_si256(p, _mm256_or_si256(old0, _mm256_shuffle_epi8(b, spread0)));
        _mm256_storeu_si256(p + 1, _mm256_or_si256(old1, _mm256_shuffle_epi8(b, spread1)));
    }
    return i;
}

// Whether each plane byte of `pass` is 00h or FFh.
bool wholeBytes(std::uint32_t pass) {
    return (pass & 0x01010101u) * 0xFF == pass;
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

#if defined(__SSE2__)
// Sixteen bytes a step, each spread over the four plane bytes of its word.
std::size_t sse2(std::uint32_t* out, const std::uint8_t* src, std::size_t count, std::uint32_t pass,
                 std::uint32_t keep, std::uint32_t fixed) {
    const __m128i vKeep = _mm_set1_epi32(int(keep)), vPass = _mm_set1_epi32(int(pass));
    const __m128i vFixed = _mm_set1_epi32(int(fixed));
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i lo = _mm_unpacklo_epi8(b, b), hi = _mm_unpackhi_epi8(b, b);
        const auto put = [&](std::size_t at, __m128i spread) {
            auto* p = reinterpret_cast<__m128i*>(out + at);
            const __m128i old = _mm_and_si128(_mm_loadu_si128(p), vKeep);
            _mm_storeu_si128(p,
                             _mm_or_si128(old, _mm_or_si128(_mm_and_si128(spread, vPass), vFixed)));
        };
        put(i, _mm_unpacklo_epi16(lo, lo));
        put(i + 4, _mm_unpackhi_epi16(lo, lo));
        put(i + 8, _mm_unpacklo_epi16(hi, hi));
        put(i + 12, _mm_unpackhi_epi16(hi, hi));
    }
    return i;
}
#endif

} // namespace

void mergePlaneBytes(std::uint32_t* out, const std::uint8_t* src, std::size_t count,
                     std::uint32_t pass, std::uint32_t keep, std::uint32_t fixed) {
    std::size_t i = 0;
#ifdef ZK_MERGE_AVX2
    if (fixed == 0 && wholeBytes(pass) && hasAvx2()) i = avx2Plain(out, src, count, pass, keep);
#endif
    auto merge = [=](std::uint32_t old, std::uint32_t byte) {
        return (old & keep) | ((byte | (byte << 8) | (byte << 16) | (byte << 24)) & pass) | fixed;
    };
#if defined(__SSE2__)
    i += sse2(out + i, src + i, count - i, pass, keep, fixed);
#else
    // Fixed-size chunks through local copies, so that the compiler can use vector registers.
    constexpr std::size_t kChunk = 16;
    for (; i + kChunk <= count; i += kChunk) {
        std::array<std::uint8_t, kChunk> bytes;
        std::array<std::uint32_t, kChunk> words;
        std::memcpy(bytes.data(), src + i, sizeof bytes);
        std::memcpy(words.data(), out + i, sizeof words);
        for (std::size_t j = 0; j < kChunk; ++j) words[j] = merge(words[j], bytes[j]);
        std::memcpy(out + i, words.data(), sizeof words);
    }
#endif
    for (; i < count; ++i) out[i] = merge(out[i], src[i]);
}

} // namespace zk
