#include "picture/direct_decode.h"

#include <algorithm>
#include <cstring>

#include "picture/marker_scan.h"
#include "picture/vgx_format.h"

namespace zk::vgx {

namespace {

std::uint16_t wordAt(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

#if defined(__SSE2__)
// Sixteen words from `in` to `out`, stored whole; the words among them that are markers,
// two bits a word.
unsigned copySixteen(const std::uint8_t* in, std::uint8_t* out) {
    auto copied = [&](std::size_t at) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), x);
        return markedWords(x);
    };
    return copied(0) | copied(16) << 16;
}
#endif

// `bytes` bytes of `value` at `out`, with `room` bytes there that may be written. Most runs
// are short: they take two stores and no loop.
void fillRun(std::uint8_t* out, std::size_t bytes, [[maybe_unused]] std::size_t room,
             std::uint8_t value) {
#if defined(__SSE2__)
    if (bytes + 32 <= room) {
        // Every byte is 00h or FFh: a 32-bit broadcast takes fewer steps than a byte one.
        const __m128i v = _mm_set1_epi32(-int(value & 1u));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), v);
        for (std::size_t i = 32; i < bytes; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
        return;
    }
#endif
    std::memset(out, value, bytes);
}

} // namespace

DirectDecoded decodeDirect(const std::uint8_t* bytes, std::size_t from, std::size_t end,
                           std::uint8_t* plane, std::uint32_t index) {
    const std::uint8_t* in = bytes + 2 * from;
    const std::uint8_t* const inEnd = bytes + 2 * end;
    std::uint8_t* out = plane + 2 * std::size_t(index);
    std::uint8_t* const outEnd = plane + kPlaneBytes;
    while (in != inEnd) {
        // Literals up to the next marker.
#if defined(__SSE2__)
        unsigned hits = 0;
        while (inEnd - in >= 32 && outEnd - out >= 32) {
            hits = copySixteen(in, out);
            if (hits != 0) break;
            in += 32, out += 32;
        }
        if (hits != 0) {
            const auto before = std::size_t(__builtin_ctz(hits)) & ~std::size_t(1);
            in += before, out += before;
        } else
#endif
        {
            const auto w = std::size_t(in - bytes) / 2;
            const std::size_t marker = findMarker(bytes, w, end);
            const std::size_t kept = 2 * std::min(marker - w, std::size_t(outEnd - out) / 2);
            std::memcpy(out, in, kept);
            in = bytes + 2 * marker, out += kept;
            if (in == inEnd) break;
        }
        const std::uint16_t word = wordAt(in);
        if (word == kEndOfPlane || inEnd - in == 2) break;
        const std::size_t room = std::size_t(outEnd - out);
        const std::size_t kept = std::min<std::size_t>(2 * std::size_t(wordAt(in + 2)), room);
        fillRun(out, kept, room, word == kZeroRun ? 0x00 : 0xFF);
        in += 4, out += kept;
    }
    return {std::size_t(in - bytes) / 2, std::uint32_t(out - plane) / 2};
}

} // namespace zk::vgx
