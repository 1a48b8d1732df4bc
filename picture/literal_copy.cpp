#include "picture/literal_copy.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "picture/marker_scan.h"
#include "picture/vgx_format.h"

namespace zk::vgx {

#if defined(__SSE2__)
std::size_t copyUntilMarker(const std::uint8_t* bytes, std::size_t w, std::size_t end,
                            std::uint8_t* out, std::size_t room) {
    const __m128i endMarker = _mm_set1_epi16(std::int16_t(kEndOfPlane));
    const __m128i runMarker = _mm_set1_epi16(std::int16_t(kZeroRun)); // either, low bit set
    const __m128i lowBit = _mm_set1_epi16(1);
    // Eight words a step, stored whole while the room lasts.
    for (; w + 8 <= end && room >= 8; w += 8, out += 16, room -= 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * w));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(x, endMarker),
                                         _mm_cmpeq_epi16(_mm_or_si128(x, lowBit), runMarker));
        const auto hits = unsigned(_mm_movemask_epi8(hit)); // two bits a word
        if (hits != 0) {
            const std::size_t before = std::size_t(__builtin_ctz(hits)) / 2;
            std::memcpy(out, bytes + 2 * w, 2 * before);
            return w + before;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), x);
    }
    const std::size_t marker = findMarker(bytes, w, end);
    std::memcpy(out, bytes + 2 * w, 2 * std::min(marker - w, room));
    return marker;
}
#else
std::size_t copyUntilMarker(const std::uint8_t* bytes, std::size_t w, std::size_t end,
                            std::uint8_t* out, std::size_t room) {
    const std::size_t marker = findMarker(bytes, w, end);
    std::memcpy(out, bytes + 2 * w, 2 * std::min(marker - w, room));
    return marker;
}
#endif

} // namespace zk::vgx
