#include "picture/direct_decode.h"

#include <algorithm>
#include <cstring>

#include "picture/marker_list.h"
#include "picture/marker_scan.h"
#include "picture/vgx_format.h"
#include "platform/cpu_features.h"

namespace zk::vgx {

namespace {

std::uint16_t wordAt(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

#if ZK_CPU_SSE2
// Sixteen words from `in` to `out`, stored whole; the words among them that are markers,
// two bits a word.
unsigned copySixteenWords(const std::uint8_t* in, std::uint8_t* out) {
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
#if ZK_CPU_SSE2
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

struct Cursor {
    const std::uint8_t* in;
    std::uint8_t* out;
};

// The literal words from `at` up to the next marker, as many as the plane has room for (the
// rest are dropped); the cursor then stands on the marker, or at the end of the input.
Cursor copyLiterals(const std::uint8_t* bytes, std::size_t end, Cursor at,
                    const std::uint8_t* outEnd) {
#if ZK_CPU_SSE2
    const std::uint8_t* const inEnd = bytes + 2 * end;
    // Literal spans are mostly long: whole blocks are stored before they are looked at, until
    // one holds a marker or the room for a block runs out.
    while (inEnd - at.in >= 32 && outEnd - at.out >= 32) {
        if (const unsigned hits = copySixteenWords(at.in, at.out); hits != 0) {
            const auto before = std::size_t(__builtin_ctz(hits)) & ~std::size_t(1);
            return {at.in + before, at.out + before};
        }
        at.in += 32, at.out += 32;
    }
#endif
    const auto w = std::size_t(at.in - bytes) / 2;
    const std::size_t marker = findMarker(bytes, w, end);
    const std::size_t kept = 2 * std::min(marker - w, std::size_t(outEnd - at.out) / 2);
    std::memcpy(at.out, at.in, kept);
    return {bytes + 2 * marker, at.out + kept};
}

} // namespace

DirectDecoded decodeByScanning(const std::uint8_t* bytes, std::size_t from, std::size_t end,
                               std::uint8_t* plane, std::uint32_t index) {
    const std::uint8_t* const inEnd = bytes + 2 * end;
    std::uint8_t* const outEnd = plane + kPlaneBytes;
    Cursor at{bytes + 2 * from, plane + 2 * std::size_t(index)};
    while (at.in != inEnd) {
        at = copyLiterals(bytes, end, at, outEnd);
        if (at.in == inEnd) break;
        const std::uint16_t word = wordAt(at.in);
        if (word == kEndOfPlane || inEnd - at.in == 2) break;
        const std::size_t room = std::size_t(outEnd - at.out);
        const std::size_t kept = std::min<std::size_t>(2 * std::size_t(wordAt(at.in + 2)), room);
        fillRun(at.out, kept, room, word == kZeroRun ? 0x00 : 0xFF);
        at.in += 4, at.out += kept;
    }
    return {std::size_t(at.in - bytes) / 2, std::uint32_t(at.out - plane) / 2};
}

DirectDecoded decodeDirect(const std::uint8_t* bytes, std::size_t from, std::size_t end,
                           std::uint8_t* plane, std::uint32_t index) {
    return markerListAvailable() ? decodeByMarkerList(bytes, from, end, plane, index)
                                 : decodeByScanning(bytes, from, end, plane, index);
}

} // namespace zk::vgx
