// Colour numbers: the vector forms transpose the plane bytes as bit matrices (the portable one
// with the compiler's vector types, so it takes whatever vector unit the target has), with
// table lookups for other offsets in the same loop, so that the integer units work while the
// vector unit does; the scalar fallback ORs four table entries. Colours: four byte shuffles by
// colour number, one a channel of the table's words, interleaved into whole words; the
// portable form looks up pixel pairs.
#include "platform/scanout_kernels.h"

#include <bit>
#include <cstring>

#include "platform/cpu_features.h"
#include "platform/planar_pixels.h"

#if ZK_CPU_X86_DISPATCH
#include <immintrin.h>
#endif

namespace zk {

namespace {

// Two pixels a step: a pixel pair's 2-bit fields in the four plane bytes, gathered into one
// byte by a multiply (plane k's field lands at bit 6 - 2k), pick both colours from a table of
// every pair, the left one first in memory.
struct PairTable {
    std::array<std::uint64_t, 256> v{};
    explicit PairTable(const ColourTable& table) {
        for (unsigned key = 0; key < 256; ++key) {
            unsigned left = 0, right = 0;
            for (unsigned k = 0; k < 4; ++k) {
                const unsigned field = key >> (6 - 2 * k) & 3;
                left |= (field >> 1) << k;
                right |= (field & 1) << k;
            }
            const std::uint64_t l = table[left], r = table[right];
            v[key] = std::endian::native == std::endian::little ? r << 32 | l : l << 32 | r;
        }
    }
    std::uint64_t pair(std::uint32_t planes, unsigned j) const {
        const std::uint32_t fields = planes >> (6 - 2 * j) & 0x03030303u;
        return v[(fields * 0x40100401u) >> 24];
    }
};

void portableColours(const std::uint32_t* planes, std::size_t count, const ColourTable& table,
                     std::uint32_t* out) {
    const PairTable pairs(table);
    for (std::size_t o = 0; o < count; ++o) {
        const std::uint32_t p = planes[o];
        const std::array<std::uint64_t, 4> px = {pairs.pair(p, 0), pairs.pair(p, 1),
                                                 pairs.pair(p, 2), pairs.pair(p, 3)};
        std::memcpy(out + 8 * o, px.data(), sizeof px);
    }
}

#if defined(__GNUC__)
// GCC's and Clang's vector types: SSE2 on any x86-64, NEON, WebAssembly SIMD, or plain words
// where the target has no vector unit.
using U64x2 = std::uint64_t __attribute__((vector_size(16)));
using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using U8x16 = std::uint8_t __attribute__((vector_size(16)));

// Two offsets' words in a 64-bit lane are an 8x8 bit matrix, a plane byte a row. With each
// word's bytes reversed, the first two swap steps of a transpose about the anti-diagonal
// leave in byte j of each word pixel j's colour number in the high nibble and pixel j + 4's
// in the low one, which are then split apart. Written once for both vector widths (the
// compilers' vector types take the operators lane by lane); by reference, as a 32-byte
// vector by value would change the ABI outside AVX code.
template <typename U64>
[[gnu::always_inline]] inline void colourNibbles(const U64& reversed, U64& high, U64& low) {
    U64 x = reversed;
    U64 t = (x ^ (x >> 9)) & 0x0055005500550055;
    x ^= t ^ (t << 9);
    t = (x ^ (x >> 18)) & 0x0000333300003333;
    x ^= t ^ (t << 18);
    high = x >> 4 & 0x0F0F0F0F0F0F0F0F;
    low = x & 0x0F0F0F0F0F0F0F0F;
}

// Four offsets' colour numbers, offsets 0 and 1 in `first`, 2 and 3 in `second`: each
// word's bytes reversed, by one byte shuffle where the target has one, else by a swap of its
// halves and a rotation of each half, then transposed as above.
template <bool byteShuffle>
[[gnu::always_inline]] inline void fourOffsets(const std::uint32_t* planes, U32x4& first,
                                               U32x4& second) {
    U64x2 reversed;
    if constexpr (byteShuffle) {
        U8x16 bytes;
        std::memcpy(&bytes, planes, sizeof bytes);
        reversed = U64x2(__builtin_shufflevector(bytes, bytes, 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8,
                                                 15, 14, 13, 12));
    } else {
        U16x8 halves;
        std::memcpy(&halves, planes, sizeof halves);
        halves = __builtin_shufflevector(halves, halves, 1, 0, 3, 2, 5, 4, 7, 6);
        reversed = U64x2(halves << 8 | halves >> 8);
    }
    U64x2 high, low;
    colourNibbles(reversed, high, low);
    const U32x4 h = U32x4(high), l = U32x4(low);
    first = __builtin_shufflevector(h, l, 0, 4, 1, 5);
    second = __builtin_shufflevector(h, l, 2, 6, 3, 7);
}

template <bool byteShuffle>
[[gnu::always_inline]] inline void fourOffsetsIndices(const std::uint32_t* planes,
                                                      std::uint8_t* out) {
    U32x4 first, second;
    fourOffsets<byteShuffle>(planes, first, second);
    std::memcpy(out, &first, sizeof first);
    std::memcpy(out + 16, &second, sizeof second);
}

// The colour numbers of `count` offsets, twelve a step: eight by two calls of `vectorFour`,
// four by the tables. The transposes keep the vector unit busy and the lookups the integer
// units and the loads, so the two together take little longer than the transposes alone.
template <auto vectorFour>
[[gnu::always_inline]] inline void interleavedIndices(const std::uint32_t* planes,
                                                      std::size_t count, std::uint8_t* out) {
    std::size_t o = 0;
    for (; o + 12 <= count; o += 12) {
        vectorFour(planes + o, out + 8 * o);
        vectorFour(planes + o + 4, out + 8 * o + 32);
#pragma GCC unroll 4
        for (std::size_t k = 8; k < 12; ++k) storeEightPixels(planes + o + k, out + 8 * (o + k));
    }
    planarToIndices(planes + o, count - o, out + 8 * o);
}

// Whether the portable build's vector unit shuffles bytes in one instruction.
#if defined(__SSSE3__) || defined(__wasm_simd128__) || defined(__ARM_NEON)
constexpr bool kByteShuffle = true;
#else
constexpr bool kByteShuffle = false;
#endif

void portableIndices(const std::uint32_t* planes, std::size_t count, std::uint8_t* out) {
    // The lanes are read as memory bytes, which is the words' order only on little-endian.
    if constexpr (std::endian::native == std::endian::little)
        interleavedIndices<fourOffsetsIndices<kByteShuffle>>(planes, count, out);
    else
        planarToIndices(planes, count, out);
}
#else
void portableIndices(const std::uint32_t* planes, std::size_t count, std::uint8_t* out) {
    planarToIndices(planes, count, out);
}
#endif

#if ZK_CPU_X86_DISPATCH
using U64x4 = std::uint64_t __attribute__((vector_size(32)));

// Byte c of each table word (byte c in memory: x86 is little-endian).
std::array<std::array<std::uint8_t, 16>, 4> channels(const ColourTable& table) {
    std::array<std::array<std::uint8_t, 16>, 4> c{};
    for (std::size_t i = 0; i < 16; ++i)
        for (std::size_t b = 0; b < 4; ++b) c[b][i] = std::uint8_t(table[i] >> (8 * b));
    return c;
}

void scalarColours(const std::uint32_t* planes, std::size_t count, const ColourTable& table,
                   std::uint32_t* out) {
    for (std::size_t o = 0; o < count; ++o) {
        const std::uint64_t px = eightPixels(planes[o]);
        for (unsigned i = 0; i < 8; ++i) out[8 * o + i] = table[px >> (8 * i) & 15];
    }
}

// The byte shuffle of the transpose is SSSE3's here.
[[gnu::target("ssse3")]] void ssse3Indices(const std::uint32_t* planes, std::size_t count,
                                           std::uint8_t* out) {
    interleavedIndices<fourOffsetsIndices<true>>(planes, count, out);
}

// Sixteen colour numbers to sixteen words: a shuffle a channel, interleaved.
[[gnu::target("ssse3"), gnu::always_inline]] inline void
sseColours(__m128i index, const __m128i (&ch)[4], std::uint32_t* out) {
    const __m128i c0 = _mm_shuffle_epi8(ch[0], index), c1 = _mm_shuffle_epi8(ch[1], index);
    const __m128i c2 = _mm_shuffle_epi8(ch[2], index), c3 = _mm_shuffle_epi8(ch[3], index);
    const __m128i lo01 = _mm_unpacklo_epi8(c0, c1), hi01 = _mm_unpackhi_epi8(c0, c1);
    const __m128i lo23 = _mm_unpacklo_epi8(c2, c3), hi23 = _mm_unpackhi_epi8(c2, c3);
    auto* dst = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(dst, _mm_unpacklo_epi16(lo01, lo23));
    _mm_storeu_si128(dst + 1, _mm_unpackhi_epi16(lo01, lo23));
    _mm_storeu_si128(dst + 2, _mm_unpacklo_epi16(hi01, hi23));
    _mm_storeu_si128(dst + 3, _mm_unpackhi_epi16(hi01, hi23));
}

[[gnu::target("ssse3")]] void ssse3Colours(const std::uint32_t* planes, std::size_t count,
                                           const ColourTable& table, std::uint32_t* out) {
    const auto c = channels(table);
    __m128i ch[4];
    for (std::size_t b = 0; b < 4; ++b)
        ch[b] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c[b].data()));
    std::size_t o = 0;
    for (; o + 4 <= count; o += 4) {
        U32x4 first, second;
        fourOffsets<true>(planes + o, first, second);
        sseColours(__m128i(first), ch, out + 8 * o);
        sseColours(__m128i(second), ch, out + 8 * o + 16);
    }
    scalarColours(planes + o, count - o, table, out + 8 * o);
}

// As fourOffsets in each 16-byte half of the eight offsets' words `x`: `first` gets offsets
// 0, 1 | 4, 5 of `x`, `second` 2, 3 | 6, 7.
[[gnu::target("avx2"), gnu::always_inline]] inline void avxIndices(__m256i words, __m256i& first,
                                                                   __m256i& second) {
    const __m256i reverse = _mm256_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3,
                                            12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
    U64x4 high, low;
    colourNibbles(U64x4(_mm256_shuffle_epi8(words, reverse)), high, low);
    first = _mm256_unpacklo_epi32(__m256i(high), __m256i(low));
    second = _mm256_unpackhi_epi32(__m256i(high), __m256i(low));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i loadWords(const std::uint32_t* planes) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(planes));
}

[[gnu::target("avx2")]] void avx2Indices(const std::uint32_t* planes, std::size_t count,
                                         std::uint8_t* out) {
    std::size_t o = 0;
    for (; o + 8 <= count; o += 8) {
        // Offset pairs in the order 0, 2 | 1, 3, so that the halves come out in order.
        __m256i first, second;
        avxIndices(_mm256_permute4x64_epi64(loadWords(planes + o), 0xD8), first, second);
        auto* dst = reinterpret_cast<__m256i*>(out + 8 * o);
        _mm256_storeu_si256(dst, first);
        _mm256_storeu_si256(dst + 1, second);
    }
    // By hand before the plain tail: GCC leaves it out before a tail call, and SSE code run
    // with the upper halves dirty is several times slower.
    _mm256_zeroupper();
    planarToIndices(planes + o, count - o, out + 8 * o);
}

// Four offsets' colour numbers (a qword each: a, b | c, d) to their words. The dword permute
// puts pixels 0-3 of all four in the low half and 4-7 in the high one, so that each
// interleaved result is one offset's eight words.
[[gnu::target("avx2"), gnu::always_inline]] inline void
avxColours(__m256i index, const __m256i (&ch)[4], std::uint32_t* a, std::uint32_t* b,
           std::uint32_t* c, std::uint32_t* d) {
    index = _mm256_permutevar8x32_epi32(index, _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
    const __m256i c0 = _mm256_shuffle_epi8(ch[0], index), c1 = _mm256_shuffle_epi8(ch[1], index);
    const __m256i c2 = _mm256_shuffle_epi8(ch[2], index), c3 = _mm256_shuffle_epi8(ch[3], index);
    const __m256i lo01 = _mm256_unpacklo_epi8(c0, c1), hi01 = _mm256_unpackhi_epi8(c0, c1);
    const __m256i lo23 = _mm256_unpacklo_epi8(c2, c3), hi23 = _mm256_unpackhi_epi8(c2, c3);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(a), _mm256_unpacklo_epi16(lo01, lo23));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(b), _mm256_unpackhi_epi16(lo01, lo23));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(c), _mm256_unpacklo_epi16(hi01, hi23));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_unpackhi_epi16(hi01, hi23));
}

[[gnu::target("avx2")]] void avx2Colours(const std::uint32_t* planes, std::size_t count,
                                         const ColourTable& table, std::uint32_t* out) {
    const auto c = channels(table);
    __m256i ch[4];
    for (std::size_t b = 0; b < 4; ++b)
        ch[b] = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(c[b].data())));
    std::size_t o = 0;
    for (; o + 8 <= count; o += 8) {
        __m256i first, second;
        avxIndices(loadWords(planes + o), first, second);
        std::uint32_t* p = out + 8 * o;
        avxColours(first, ch, p, p + 8, p + 32, p + 40);
        avxColours(second, ch, p + 16, p + 24, p + 48, p + 56);
    }
    _mm256_zeroupper();
    scalarColours(planes + o, count - o, table, out + 8 * o);
}
#endif

// The kernel that runs for `kernel`: Best, or one this processor lacks, picks for it.
ScanKernel resolve(ScanKernel kernel) {
    if (kernel != ScanKernel::Best && scanKernelRuns(kernel)) return kernel;
    if (cpu::hasAvx2()) return ScanKernel::Avx2;
    if (cpu::hasSsse3()) return ScanKernel::Ssse3;
    return ScanKernel::Portable;
}

} // namespace

bool scanKernelRuns(ScanKernel kernel) {
    switch (kernel) {
    case ScanKernel::Ssse3:
        return cpu::hasSsse3();
    case ScanKernel::Avx2:
        return cpu::hasAvx2();
    default:
        return true;
    }
}

void planesToIndices(const std::uint32_t* planes, std::size_t count, std::uint8_t* out,
                     ScanKernel kernel) {
    switch (resolve(kernel)) {
#if ZK_CPU_X86_DISPATCH
    case ScanKernel::Avx2:
        return avx2Indices(planes, count, out);
    case ScanKernel::Ssse3:
        return ssse3Indices(planes, count, out);
#endif
    default:
        return portableIndices(planes, count, out);
    }
}

void planesToColours(const std::uint32_t* planes, std::size_t count, const ColourTable& table,
                     std::uint32_t* out, ScanKernel kernel) {
    switch (resolve(kernel)) {
#if ZK_CPU_X86_DISPATCH
    case ScanKernel::Avx2:
        return avx2Colours(planes, count, table, out);
    case ScanKernel::Ssse3:
        return ssse3Colours(planes, count, table, out);
#endif
    default:
        return portableColours(planes, count, table, out);
    }
}

} // namespace zk
