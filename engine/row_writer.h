#pragma once
#include <cstdint>

#include "platform/cpu_features.h"
#include "platform/set_reset_writer.h"
#include "platform/vga.h"

#if ZK_CPU_SSE2
#include <emmintrin.h>
#endif

namespace zk {

inline constexpr std::uint16_t kBytesPerLine = 80;

// With enable set/reset 0Fh and the GC index on the bit mask: reading a display byte loads
// the latches, writing it back stores the set/reset colour under the mask and the latched
// bits elsewhere, so the byte written does not matter.
// The two accesses are charged by the cell writer, once per cell (kAccessesPerRow8).
[[gnu::always_inline]] inline void touchByte(Vga& vga, std::uint16_t offset) {
    vga.readWriteBackUncharged(offset);
}

// Display accesses of one 8-pixel row: two bytes read and written back.
inline constexpr unsigned kAccessesPerRow8 = 4;

// These run for every glyph row; inlined so the register and display accesses of a row
// stay in one straight sequence.
//
// Only the last row of a cell leaves its latch and bit mask behind (the cell writer commits
// them after the cell), so every other row is merely stored: one read-modify-write a byte,
// the touches of a shared byte joined.

// An 8-pixel row g at shift s falls into two display bytes. The adapter is driven with the
// pixels that spill into the right byte first, then those that stay; with s = 0 the first
// mask is 0 and changes nothing.
struct Row8 {
    Row8(std::uint8_t g, unsigned s) {
        const unsigned v = (unsigned(g) << 8) >> s;
        right = std::uint8_t(v);
        left = std::uint8_t(v >> 8);
    }
    std::uint8_t right, left;
};

// A 16-pixel row d (bit 15 leftmost) as two 8-pixel rows one byte column apart, the left
// half first: the middle byte takes the left half's spill, then the right half's first
// pixels.
struct Row16 {
    Row16(std::uint16_t d, unsigned s) {
        const unsigned high = (unsigned(d >> 8) << 8) >> s, low = (unsigned(d & 0xFF) << 8) >> s;
        left = std::uint8_t(high >> 8);
        middleFirst = std::uint8_t(high);
        right = std::uint8_t(low);
        middleLast = std::uint8_t(low >> 8);
    }
    std::uint8_t left, middleFirst, right, middleLast;
};

// The row as the adapter is driven, latch and bit mask included. The middle byte of a
// 16-pixel row is read and written once for its two touches.
template <bool Plain>
[[gnu::always_inline]] inline void writeRow(Vga::SetResetWriter& w, std::uint32_t* left,
                                            std::uint32_t* right, const Row8& row) {
    w.touch<Plain>(right, row.right);
    w.touch<Plain>(left, row.left);
}
template <bool Plain>
[[gnu::always_inline]] inline void writeRow(Vga::SetResetWriter& w, std::uint32_t* left,
                                            std::uint32_t* middle, std::uint32_t* right,
                                            const Row16& row) {
    w.touch<Plain>(left, row.left);
    w.touch<Plain>(right, row.right);
    w.touchTwice<Plain>(middle, row.middleFirst, row.middleLast);
}

// The row's bytes only, for a row a later one follows.
template <bool Plain>
[[gnu::always_inline]] inline void storeRow(Vga::SetResetWriter& w, std::uint32_t* left,
                                            std::uint32_t* right, const Row8& row) {
    w.store<Plain>(left, Vga::SetResetWriter::expand(row.left));
    w.store<Plain>(right, Vga::SetResetWriter::expand(row.right));
}
template <bool Plain>
[[gnu::always_inline]] inline void storeRow(Vga::SetResetWriter& w, std::uint32_t* left,
                                            std::uint32_t* middle, std::uint32_t* right,
                                            const Row16& row) {
    w.store<Plain>(left, Vga::SetResetWriter::expand(row.left));
    w.store<Plain>(middle, Vga::SetResetWriter::expand(row.middleFirst | row.middleLast));
    w.store<Plain>(right, Vga::SetResetWriter::expand(row.right));
}

// The latch and bit mask the row leaves, taken before its bytes are stored.
template <bool Plain>
[[gnu::always_inline]] inline void noteRow(Vga::SetResetWriter& w, std::uint32_t* left,
                                           const Row8& row) {
    w.noteTouch(left, row.left);
}
template <bool Plain>
[[gnu::always_inline]] inline void noteRow(Vga::SetResetWriter& w, std::uint32_t* middle,
                                           const Row16& row) {
    w.noteTouchTwice<Plain>(middle, row.middleFirst, row.middleLast);
}

#if ZK_CPU_SSE2
// Eight rows at once into their masks: for each row, four lanes of 32 bits holding its three
// shifted bytes from the left, each in all four plane bytes, and a zero one; for
// SetResetWriter::storeFour(). The rows come in 16-bit lanes in memory order: the left byte
// low, then the right one (an 8-pixel row g as g alone).
struct RowMasks {
    __m128i row[8];
};

[[gnu::always_inline]] inline RowMasks rowMasks(__m128i rows16, unsigned s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i right = _mm_cvtsi32_si128(int(s)), left = _mm_cvtsi32_si128(int(16 - s));
    // Shifted by s pixels, each byte keeps its own high bits and takes the low bits of the
    // byte before it.
    const __m128i own = _mm_set1_epi8(char(0xFF >> s));
    RowMasks m;
    for (int half = 0; half < 2; ++half) {
        const __m128i bytes =
            half == 0 ? _mm_unpacklo_epi16(rows16, zero) : _mm_unpackhi_epi16(rows16, zero);
        const __m128i v = _mm_or_si128(_mm_and_si128(own, _mm_srl_epi32(bytes, right)),
                                       _mm_andnot_si128(own, _mm_sll_epi32(bytes, left)));
        // Each byte four times over.
        const __m128i lo = _mm_unpacklo_epi8(v, v), hi = _mm_unpackhi_epi8(v, v);
        m.row[4 * half] = _mm_unpacklo_epi16(lo, lo);
        m.row[4 * half + 1] = _mm_unpackhi_epi16(lo, lo);
        m.row[4 * half + 2] = _mm_unpacklo_epi16(hi, hi);
        m.row[4 * half + 3] = _mm_unpackhi_epi16(hi, hi);
    }
    return m;
}

// Eight glyph bytes in 16-bit lanes doubled as doubleRow() doubles them, in memory order: the
// high nibble's pixels in the low byte.
[[gnu::always_inline]] inline __m128i doubleRows(__m128i g16) {
    __m128i x = _mm_and_si128(_mm_or_si128(_mm_srli_epi16(g16, 4), _mm_slli_epi16(g16, 8)),
                              _mm_set1_epi16(0x0F0F));
    x = _mm_and_si128(_mm_or_si128(x, _mm_slli_epi16(x, 2)), _mm_set1_epi16(0x3333));
    x = _mm_and_si128(_mm_or_si128(x, _mm_slli_epi16(x, 1)), _mm_set1_epi16(0x5555));
    return _mm_or_si128(x, _mm_slli_epi16(x, 1));
}

// 16x24 rows as stored (right half first) in memory order.
[[gnu::always_inline]] inline __m128i halvesSwapped(__m128i rows16) {
    return _mm_or_si128(_mm_slli_epi16(rows16, 8), _mm_srli_epi16(rows16, 8));
}
#endif

} // namespace zk
