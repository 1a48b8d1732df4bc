#pragma once
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "picture/vgx_format.h"

namespace zk::vgx {

#if defined(__SSE2__)
// Which of the eight words of `x` are markers: two bits a word.
inline unsigned markedWords(__m128i x) {
    const __m128i endMarker = _mm_set1_epi16(std::int16_t(kEndOfPlane));
    const __m128i runMarker = _mm_set1_epi16(std::int16_t(kZeroRun)); // either, low bit set
    const __m128i hit =
        _mm_or_si128(_mm_cmpeq_epi16(x, endMarker),
                     _mm_cmpeq_epi16(_mm_or_si128(x, _mm_set1_epi16(1)), runMarker));
    return unsigned(_mm_movemask_epi8(hit));
}
#endif

// The index of the first word in words [from, end) of `bytes` (little-endian words) that is
// one of the three markers, or `end`. The decoder spends most of its time here, so the scan
// looks at several words per step: with SSE2 where the host has it, else in 64-bit groups.
std::size_t findMarker(const std::uint8_t* bytes, std::size_t from, std::size_t end);

// The two ways, for the tests.
std::size_t findMarkerInGroups(const std::uint8_t* bytes, std::size_t from, std::size_t end);
std::size_t findMarkerSse2(const std::uint8_t* bytes, std::size_t from, std::size_t end);
bool haveSse2();

} // namespace zk::vgx
