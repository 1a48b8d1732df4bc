#include "picture/direct_decode.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "picture/marker_scan.h"
#include "picture/vgx_format.h"

namespace zk::vgx {

namespace {

std::uint16_t wordAt(const std::uint8_t* bytes, std::size_t w) {
    return std::uint16_t(bytes[2 * w] | (bytes[2 * w + 1] << 8));
}

// Copies the words before the first marker of [w, end), at most `room` of them, and returns
// the marker's index (or `end`).
std::size_t copyUntilMarker(const std::uint8_t* bytes, std::size_t w, std::size_t end,
                            std::uint8_t* out, std::size_t room) {
#if defined(__SSE2__)
    const __m128i endMarker = _mm_set1_epi16(std::int16_t(kEndOfPlane));
    const __m128i runMarker = _mm_set1_epi16(std::int16_t(kZeroRun)); // either, low bit set
    const __m128i lowBit = _mm_set1_epi16(1);
    // Eight words a step, stored whole, the marker's step too, while the room lasts: two
    // steps a round, one test for both.
    auto copied = [&](const std::uint8_t* from, std::uint8_t* to) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), x);
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(x, endMarker),
                                         _mm_cmpeq_epi16(_mm_or_si128(x, lowBit), runMarker));
        return unsigned(_mm_movemask_epi8(hit)); // two bits a word
    };
    const std::uint8_t* in = bytes + 2 * w;
    const std::uint8_t* const stop = in + 16 * (std::min(end - w, room) / 8);
    auto found = [&](unsigned hits) {
        return std::size_t(in - bytes) / 2 + std::size_t(__builtin_ctz(hits)) / 2;
    };
    for (; stop - in >= 32; in += 32, out += 32)
        if (const unsigned hits = copied(in, out) | copied(in + 16, out + 16) << 16; hits != 0)
            return found(hits);
    if (in != stop) {
        if (const unsigned hits = copied(in, out); hits != 0) return found(hits);
        in += 16, out += 16;
    }
    room -= std::size_t(in - bytes) / 2 - w;
    w = std::size_t(in - bytes) / 2;
#endif
    const std::size_t marker = findMarker(bytes, w, end);
    std::memcpy(out, bytes + 2 * w, 2 * std::min(marker - w, room));
    return marker;
}

// `bytes` bytes of `value` at `out`, with `room` bytes there that may be written.
void fillRun(std::uint8_t* out, std::size_t bytes, std::size_t room, std::uint8_t value) {
#if defined(__SSE2__)
    if (bytes + 15 <= room) {
        const __m128i v = _mm_set1_epi8(char(value));
        for (std::size_t i = 0; i < bytes; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
        return;
    }
#endif
    std::memset(out, value, bytes);
}

} // namespace

DirectDecoded decodeDirect(const std::uint8_t* bytes, std::size_t w, std::size_t end,
                           std::uint8_t* plane, std::uint32_t index) {
    while (w < end) {
        const std::size_t marker =
            copyUntilMarker(bytes, w, end, plane + 2 * std::size_t(index), kPlaneWords - index);
        index += std::uint32_t(std::min<std::size_t>(marker - w, kPlaneWords - index));
        w = marker;
        if (w == end) break;
        const std::uint16_t word = wordAt(bytes, w);
        if (word == kEndOfPlane || w + 1 == end) break;
        const std::uint32_t room = kPlaneWords - index;
        const std::uint32_t kept = std::min<std::uint32_t>(wordAt(bytes, w + 1), room);
        fillRun(plane + 2 * std::size_t(index), 2 * std::size_t(kept), 2 * std::size_t(room),
                word == kZeroRun ? 0x00 : 0xFF);
        index += kept;
        w += 2;
    }
    return {w, index};
}

} // namespace zk::vgx
