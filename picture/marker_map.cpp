#include "picture/marker_map.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "picture/vgx_format.h"
#include "platform/cpu_features.h"

#if ZK_CPU_X86_DISPATCH
#include <immintrin.h>
#endif

namespace zk::vgx {

#if ZK_CPU_X86_DISPATCH

namespace {

// Words mapped at a time: short enough that what follows an end-of-plane marker, which the
// next call maps again, is little; long enough that few spans cross from one stretch to the
// next.
constexpr std::size_t kStretch = 512;
// A span or run of up to this many bytes takes one fixed set of 32-byte stores, whatever its
// length: nine in ten do, and they take no branch on their length.
constexpr std::size_t kShort = 128;

std::uint16_t wordAt(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i markerLanes(const std::uint8_t* p) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i end = _mm256_set1_epi16(std::int16_t(kEndOfPlane));
    const __m256i run = _mm256_set1_epi16(std::int16_t(kZeroRun)); // either, low bit set
    return _mm256_or_si256(_mm256_cmpeq_epi16(x, end),
                           _mm256_cmpeq_epi16(_mm256_or_si256(x, _mm256_set1_epi16(1)), run));
}

// Which of the 32 words at `p` are markers, one bit a word in order.
[[gnu::target("avx2"), gnu::always_inline]] inline std::uint32_t
markedWords(const std::uint8_t* p) {
    // Packing works within 128-bit halves; the permute puts the words back in order.
    const __m256i packed = _mm256_packs_epi16(markerLanes(p), markerLanes(p + 32));
    return std::uint32_t(_mm256_movemask_epi8(_mm256_permute4x64_epi64(packed, 0xD8)));
}

// The map of whole groups of 64 words at `p` among `count`, into `words`; how many words it
// mapped.
using MapGroups = std::size_t (*)(const std::uint8_t* p, std::size_t count, std::uint64_t* words);

[[gnu::target("avx2")]] std::size_t mapGroupsAvx2(const std::uint8_t* p, std::size_t count,
                                                  std::uint64_t* words) {
    std::size_t w = 0;
    for (; w + 64 <= count; w += 64)
        words[w / 64] = markedWords(p + 2 * w) | std::uint64_t(markedWords(p + 2 * w + 64)) << 32;
    return w;
}

[[gnu::target("avx512bw")]] std::size_t mapGroupsAvx512(const std::uint8_t* p, std::size_t count,
                                                        std::uint64_t* words) {
    const __m512i end = _mm512_set1_epi16(std::int16_t(kEndOfPlane));
    const __m512i run = _mm512_set1_epi16(std::int16_t(kZeroRun)); // either, low bit set
    const __m512i low = _mm512_set1_epi16(1);
    std::size_t w = 0;
    for (; w + 64 <= count; w += 64) {
        const __m512i a = _mm512_loadu_si512(p + 2 * w), b = _mm512_loadu_si512(p + 2 * w + 64);
        const std::uint64_t first =
            _mm512_cmpeq_epi16_mask(a, end) | _mm512_cmpeq_epi16_mask(_mm512_or_si512(a, low), run);
        const std::uint64_t second =
            _mm512_cmpeq_epi16_mask(b, end) | _mm512_cmpeq_epi16_mask(_mm512_or_si512(b, low), run);
        words[w / 64] = first | second << 32;
    }
    return w;
}

// The map of words [0, count) at `p`, one bit a word, and a bit for the stretch's end at
// `count`; the words after it are zero, so that any eight bytes of the map can be read.
struct MarkerMap {
    std::array<std::uint64_t, kStretch / 64 + 2> words;

    void build(MapGroups groups, const std::uint8_t* p, std::size_t count) {
        const std::size_t w = groups(p, count, words.data());
        std::uint64_t last = 0;
        for (std::size_t i = w; i < count; ++i)
            last |= std::uint64_t(isMarker(wordAt(p + 2 * i))) << (i % 64);
        words[w / 64] = last | std::uint64_t(1) << (count % 64);
        words[w / 64 + 1] = 0;
    }

    // The first marked bit at or after `at`. Eight bytes of the map read from the one that
    // holds `at` cover at least the rest of its word.
    std::size_t next(std::size_t at) const {
        std::uint64_t bits;
        std::memcpy(&bits, reinterpret_cast<const std::uint8_t*>(words.data()) + at / 8, 8);
        bits >>= at % 8;
        if (bits != 0) return at + unsigned(std::countr_zero(bits));
        std::size_t k = at / 64 + 1;
        while (words[k] == 0) ++k;
        return 64 * k + unsigned(std::countr_zero(words[k]));
    }
};

[[gnu::target("avx2"), gnu::always_inline]] inline void store32(std::uint8_t* out, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v);
}
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i load32(const std::uint8_t* in) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
}

// `n` bytes from `in` to `out`; a short copy may store up to kShort bytes, where `room` and
// `readable` (the bytes at `out` that may be written, at `in` that may be read) allow.
[[gnu::target("avx2"), gnu::always_inline]] inline void copySpan(std::uint8_t* out,
                                                                 const std::uint8_t* in,
                                                                 std::size_t n, std::size_t room,
                                                                 std::size_t readable) {
    if (n <= kShort && room >= kShort && readable >= kShort) {
        const __m256i a = load32(in), b = load32(in + 32), c = load32(in + 64), d = load32(in + 96);
        store32(out, a), store32(out + 32, b), store32(out + 64, c), store32(out + 96, d);
    } else if (n >= 32) {
        // The last store overlaps the one before it rather than pass `n`.
        for (std::size_t i = 0; i + 32 < n; i += 32) store32(out + i, load32(in + i));
        store32(out + n - 32, load32(in + n - 32));
    } else {
        std::memcpy(out, in, n);
    }
}

[[gnu::target("avx2"), gnu::always_inline]] inline void fillRun(std::uint8_t* out, __m256i value,
                                                                std::size_t n, std::size_t room) {
    if (n <= kShort && room >= kShort) {
        store32(out, value), store32(out + 32, value), store32(out + 64, value),
            store32(out + 96, value);
    } else if (n >= 32) {
        for (std::size_t i = 0; i + 32 < n; i += 32) store32(out + i, value);
        store32(out + n - 32, value);
    } else {
        std::memset(out, _mm256_extract_epi8(value, 0), n);
    }
}

} // namespace

bool markerMapAvailable() {
    return cpu::hasAvx2();
}

[[gnu::target("avx2")]] DirectDecoded decodeByMarkerMap(const std::uint8_t* bytes, std::size_t from,
                                                        std::size_t end, std::uint8_t* plane,
                                                        std::uint32_t index) {
    const std::uint8_t* const inEnd = bytes + 2 * end;
    std::uint8_t* const outEnd = plane + kPlaneBytes;
    std::uint8_t* out = plane + 2 * std::size_t(index);
    std::size_t w = from;
    MarkerMap map;
    const MapGroups groups = cpu::hasAvx512bw() ? mapGroupsAvx512 : mapGroupsAvx2;
    while (w < end) {
        // Positions within the stretch count from its first word.
        const std::uint8_t* const stretch = bytes + 2 * w;
        const std::size_t count = std::min(kStretch, end - w);
        const bool last = count == end - w;
        map.build(groups, stretch, count);
        std::size_t at = 0;
        for (;;) {
            // The literal span up to the next marker, or to the stretch's end; its words past
            // the plane are dropped. A short one is copied whole, its excess overwritten by
            // what comes after it.
            const std::size_t marker = map.next(at);
            const std::size_t room = std::size_t(outEnd - out);
            const std::size_t span = std::min(2 * (marker - at), room);
            const std::uint8_t* const in = stretch + 2 * at;
            copySpan(out, in, span, room, std::size_t(inEnd - in));
            out += span;
            if (marker == count) {
                at = marker;
                break;
            }
            const std::uint16_t word = wordAt(stretch + 2 * marker);
            if (word == kEndOfPlane || (last && marker + 1 == count))
                return {w + marker, std::uint32_t(out - plane) / 2};
            const std::size_t left = std::size_t(outEnd - out);
            const std::size_t run =
                std::min(2 * std::size_t(wordAt(stretch + 2 * marker + 2)), left);
            // Zero runs have the low bit set.
            fillRun(out, _mm256_set1_epi32(int(word & 1u) - 1), run, left);
            out += run;
            at = marker + 2;
            if (at >= count) break;
        }
        w += at;
    }
    return {w, std::uint32_t(out - plane) / 2};
}

#else

bool markerMapAvailable() {
    return false;
}

DirectDecoded decodeByMarkerMap(const std::uint8_t*, std::size_t from, std::size_t, std::uint8_t*,
                                std::uint32_t index) {
    return {from, index};
}

#endif

} // namespace zk::vgx
