#include "picture/marker_list.h"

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

// Words listed at a time: short enough that what follows an end-of-plane marker, which the
// next call lists again, is little; long enough that few spans cross from one stretch to the
// next.
constexpr std::size_t kStretch = 512;
// Spans and runs take 64-byte stores, the last one whole even where it passes them (what comes
// next overwrites it): nine in ten take just one.
constexpr std::size_t kStore = 64;

std::uint16_t wordAt(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

// Which of the 32 words at `p` are markers, among those `present`; the others are not read.
[[gnu::target("avx512bw,avx512vbmi2,bmi,popcnt"), gnu::always_inline]] inline __mmask32
markedWords(const std::uint8_t* p, __mmask32 present) {
    const __m512i x = _mm512_maskz_loadu_epi16(present, p);
    const __m512i end = _mm512_set1_epi16(std::int16_t(kEndOfPlane));
    const __m512i run = _mm512_set1_epi16(std::int16_t(kZeroRun)); // either, low bit set
    return _mm512_mask_cmpeq_epi16_mask(present, x, end) |
           _mm512_mask_cmpeq_epi16_mask(present, _mm512_or_si512(x, _mm512_set1_epi16(1)), run);
}

// The positions of the markers among words [0, count) at `p`, in order, then `count` for the
// stretch's end. Counts of runs that look like markers are among them.
struct Markers {
    // Each group of 32 stores 32 positions, of which only the markers' are kept.
    std::array<std::uint16_t, kStretch + 1 + 32> at;

    [[gnu::target("avx512bw,avx512vbmi2,bmi,popcnt")]] void find(const std::uint8_t* p,
                                                                 std::size_t count) {
        __m512i lanes = _mm512_set_epi16(31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17,
                                         16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
        const __m512i step = _mm512_set1_epi16(32);
        std::size_t size = 0, w = 0;
        for (; w + 32 <= count; w += 32)
            size = add(size, markedWords(p + 2 * w, ~__mmask32(0)), lanes, step);
        if (w < count)
            size =
                add(size, markedWords(p + 2 * w, __mmask32((1u << (count - w)) - 1)), lanes, step);
        at[size] = std::uint16_t(count);
    }

  private:
    // The positions of `hits` among the 32 `lanes` after the `size` listed; then the next 32.
    [[gnu::target("avx512bw,avx512vbmi2,bmi,popcnt"), gnu::always_inline]] inline std::size_t
    add(std::size_t size, __mmask32 hits, __m512i& lanes, __m512i step) {
        _mm512_storeu_si512(at.data() + size, _mm512_maskz_compress_epi16(hits, lanes));
        lanes = _mm512_add_epi16(lanes, step);
        return size + std::size_t(std::popcount(hits));
    }
};

[[gnu::target("avx512bw,avx512vbmi2,bmi,popcnt"), gnu::always_inline]] inline void
copyWhole(std::uint8_t* out, const std::uint8_t* in, std::size_t n) {
    _mm512_storeu_si512(out, _mm512_loadu_si512(in));
    for (std::size_t i = kStore; i < n; i += kStore)
        _mm512_storeu_si512(out + i, _mm512_loadu_si512(in + i));
}

[[gnu::target("avx512bw,avx512vbmi2,bmi,popcnt"), gnu::always_inline]] inline void
fillWhole(std::uint8_t* out, __m512i v, std::size_t n) {
    _mm512_storeu_si512(out, v);
    for (std::size_t i = kStore; i < n; i += kStore) _mm512_storeu_si512(out + i, v);
}

// A span of `bytes` at `in` (`readable` of which may be read) to `out`, its words past
// `outEnd` dropped; where it is far enough from both ends, by whole stores. Where it ends.
[[gnu::target("avx512bw,avx512vbmi2,bmi,popcnt"), gnu::always_inline]] inline std::uint8_t*
copySpan(std::uint8_t* out, std::uint8_t* outEnd, const std::uint8_t* in, std::size_t bytes,
         std::size_t readable) {
    if (bytes + kStore <= std::size_t(outEnd - out) && bytes + kStore <= readable) {
        copyWhole(out, in, bytes);
        return out + bytes;
    }
    const std::size_t n = std::min(bytes, std::size_t(outEnd - out));
    std::memmove(out, in, n);
    return out + n;
}

} // namespace

bool markerListAvailable() {
    return cpu::hasAvx512Words();
}

[[gnu::target("avx512bw,avx512vbmi2,bmi,popcnt")]] DirectDecoded
decodeByMarkerList(const std::uint8_t* bytes, std::size_t from, std::size_t end,
                   std::uint8_t* plane, std::uint32_t index) {
    std::uint8_t* const outEnd = plane + kPlaneBytes;
    std::uint8_t* out = plane + 2 * std::size_t(index);
    // Each run's words past the plane are dropped.
    auto fill = [&](std::uint8_t value, std::size_t words) {
        const std::size_t n = std::min(2 * words, std::size_t(outEnd - out));
        std::memset(out, value, n);
        out += n;
    };
    std::size_t w = from;
    Markers markers;
    while (w < end) {
        // Positions within the stretch count from its first word.
        const std::uint8_t* const stretch = bytes + 2 * w;
        const std::size_t count = std::min(kStretch, end - w);
        // A marker at or past `stop` is the stretch's end, or a marker that is the last word
        // of the input.
        const std::size_t stop = count == end - w ? count - 1 : count;
        const std::size_t readable = 2 * (end - w);
        markers.find(stretch, count);
        std::size_t at = 0;
        for (std::size_t i = 0;; ++i) {
            const std::size_t marker = markers.at[i];
            // A run's count that looks like a marker.
            if (marker < at) continue;
            const std::size_t span = marker - at;
            const std::uint8_t* const in = stretch + 2 * at;
            if (marker >= stop) {
                out = copySpan(out, outEnd, in, 2 * span, readable - 2 * at);
                if (marker == count) {
                    at = count;
                    break;
                }
                return {w + marker, std::uint32_t(out - plane) / 2};
            }
            const std::uint16_t word = wordAt(stretch + 2 * marker);
            const std::size_t run = wordAt(stretch + 2 * marker + 2);
            if (word == kEndOfPlane) {
                out = copySpan(out, outEnd, in, 2 * span, readable - 2 * at);
                return {w + marker, std::uint32_t(out - plane) / 2};
            }
            // Zero runs have the low bit set.
            const auto value = std::uint8_t((word & 1u) - 1u);
            const std::size_t spanBytes = 2 * span, runBytes = 2 * run;
            if (spanBytes + runBytes + 2 * kStore <= std::size_t(outEnd - out) &&
                2 * marker + kStore <= readable) {
                // Far enough from the ends for whole stores, so nothing is dropped.
                copyWhole(out, in, spanBytes);
                out += spanBytes;
                fillWhole(out, _mm512_set1_epi8(char(value)), runBytes);
                out += runBytes;
            } else {
                out = copySpan(out, outEnd, in, spanBytes, readable - 2 * at);
                fill(value, run);
            }
            at = marker + 2;
            if (at > count) break;
        }
        w += at;
    }
    return {w, std::uint32_t(out - plane) / 2};
}

#else

bool markerListAvailable() {
    return false;
}

DirectDecoded decodeByMarkerList(const std::uint8_t*, std::size_t from, std::size_t, std::uint8_t*,
                                 std::uint32_t index) {
    return {from, index};
}

#endif

} // namespace zk::vgx
