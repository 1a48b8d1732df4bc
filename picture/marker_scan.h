#pragma once
#include <cstddef>
#include <cstdint>

#include "picture/vgx_format.h"
#include "platform/cpu_features.h"

#if ZK_CPU_SSE2
#include <emmintrin.h>
#endif

namespace zk::vgx {

#if ZK_CPU_SSE2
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
// looks at several words per step: sixteen in vector compares where the build has SSE2, else
// four to a 64-bit group.
std::size_t findMarker(const std::uint8_t* bytes, std::size_t from, std::size_t end);

// The ways findMarker takes, for the tests.
std::size_t findMarkerInGroups(const std::uint8_t* bytes, std::size_t from, std::size_t end);
#if ZK_CPU_SSE2
std::size_t findMarkerInVectors(const std::uint8_t* bytes, std::size_t from, std::size_t end);
#endif

} // namespace zk::vgx
