#include "platform/plane_merge.h"

#include <array>
#include <cstring>

#include "platform/cpu_features.h"

#if ZK_CPU_SSE2
#include <emmintrin.h>
#endif
#if ZK_CPU_X86_DISPATCH
#include <immintrin.h>
#endif

namespace zk {

namespace {

std::uint32_t mergeOne(std::uint32_t old, std::uint32_t byte, std::uint32_t pass,
                       std::uint32_t keep, std::uint32_t fixed) {
    return (old & keep) | ((byte | (byte << 8) | (byte << 16) | (byte << 24)) & pass) | fixed;
}

#if ZK_CPU_X86_DISPATCH
// Sixteen bytes a step into two 8-word vectors by byte shuffles, whose zero lanes leave out
// the planes `pass` does not take: only when `pass` takes whole plane bytes and nothing is
// fixed, which is a plain store to the enabled planes.
[[gnu::target("avx2")]] std::size_t storeByShuffles(std::uint32_t* out, const std::uint8_t* src,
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

// Sixteen bytes a step, each spread over the four plane bytes of its word, stored under a byte
// mask so that the planes `pass` does not take are never read: only when `pass` takes whole
// plane bytes, nothing is fixed and the rest is kept, which is a plain store to the enabled
// planes (a picture's plane going to display memory).
[[gnu::target("avx512bw,avx512vbmi")]] std::size_t storeByMaskedBytes(std::uint32_t* out,
                                                                      const std::uint8_t* src,
                                                                      std::size_t count,
                                                                      std::uint32_t pass) {
    std::array<std::uint8_t, 64> control;
    for (std::size_t b = 0; b < 64; ++b) control[b] = std::uint8_t(b / 4);
    const __m512i spread = _mm512_loadu_si512(control.data());
    const __m512i next = _mm512_set1_epi8(16);
    __mmask64 taken = 0;
    for (std::size_t b = 0; b < 64; ++b)
        if ((pass >> (8 * (b % 4)) & 0xFF) != 0) taken |= __mmask64(1) << b;
    std::size_t i = 0;
    for (; i + 64 <= count; i += 64) {
        const __m512i b = _mm512_loadu_si512(src + i);
        __m512i at = spread;
        for (std::size_t q = 0; q < 4; ++q, at = _mm512_add_epi8(at, next))
            _mm512_mask_storeu_epi8(out + i + 16 * q, taken,
                                    _mm512_maskz_permutexvar_epi8(~__mmask64(0), at, b));
    }
    return i;
}

// Whether each plane byte of `pass` is 00h or FFh.
bool wholeBytes(std::uint32_t pass) {
    return (pass & 0x01010101u) * 0xFF == pass;
}
#endif

#if ZK_CPU_SSE2
// Sixteen bytes a step, each spread over the four plane bytes of its word by unpacking.
std::size_t mergeByUnpacking(std::uint32_t* out, const std::uint8_t* src, std::size_t count,
                             std::uint32_t pass, std::uint32_t keep, std::uint32_t fixed) {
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
#else
// Fixed-size chunks through local copies, so that the compiler can use vector registers.
std::size_t mergeInChunks(std::uint32_t* out, const std::uint8_t* src, std::size_t count,
                          std::uint32_t pass, std::uint32_t keep, std::uint32_t fixed) {
    constexpr std::size_t kChunk = 16;
    std::size_t i = 0;
    for (; i + kChunk <= count; i += kChunk) {
        std::array<std::uint8_t, kChunk> bytes;
        std::array<std::uint32_t, kChunk> words;
        std::memcpy(bytes.data(), src + i, sizeof bytes);
        std::memcpy(words.data(), out + i, sizeof words);
        for (std::size_t j = 0; j < kChunk; ++j)
            words[j] = mergeOne(words[j], bytes[j], pass, keep, fixed);
        std::memcpy(out + i, words.data(), sizeof words);
    }
    return i;
}
#endif

} // namespace

void mergePlaneBytes(std::uint32_t* out, const std::uint8_t* src, std::size_t count,
                     std::uint32_t pass, std::uint32_t keep, std::uint32_t fixed) {
    std::size_t i = 0;
#if ZK_CPU_X86_DISPATCH
    if (fixed == 0 && wholeBytes(pass) && keep == ~pass && cpu::hasAvx512Bytes())
        i = storeByMaskedBytes(out, src, count, pass);
    else if (fixed == 0 && wholeBytes(pass) && cpu::hasAvx2())
        i = storeByShuffles(out, src, count, pass, keep);
#endif
#if ZK_CPU_SSE2
    i += mergeByUnpacking(out + i, src + i, count - i, pass, keep, fixed);
#else
    i += mergeInChunks(out + i, src + i, count - i, pass, keep, fixed);
#endif
    for (; i < count; ++i) out[i] = mergeOne(out[i], src[i], pass, keep, fixed);
}

} // namespace zk
