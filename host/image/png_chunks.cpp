#include "host/image/png_chunks.h"

#include <array>
#include <bit>
#include <cstring>

namespace zk::png {

namespace {

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr auto kCrcTable = makeCrcTable();

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = kCrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Bytes k of p in bits 8k to 8k+7: one load on little-endian machines.
std::uint64_t load64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, 8);
    } else {
        for (int k = 0; k < 8; ++k) v |= std::uint64_t(p[k]) << (8 * k);
    }
    return v;
}

} // namespace

void appendSignature(Bytes& out) {
    out.insert(out.end(), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
}

void put16(Bytes& out, std::uint16_t v) {
    out.insert(out.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
}

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

std::size_t beginChunk(Bytes& out, const char (&type)[5]) {
    const std::size_t start = out.size();
    put32(out, 0);
    out.insert(out.end(), type, type + 4);
    return start;
}

void endChunk(Bytes& out, std::size_t start) {
    const auto length = std::uint32_t(out.size() - start - 8);
    for (int k = 0; k < 4; ++k) out[start + std::size_t(k)] = std::uint8_t(length >> (24 - 8 * k));
    put32(out, crc32(out.data() + start + 4, out.size() - start - 4));
}

// Eight pixels at a time through a 64-bit word (pixel k in byte k, whatever the machine's
// byte order, so the result is the same everywhere), then the row's odd pixel.
void packRow(const std::uint8_t* src, std::size_t width, std::uint8_t* dst) {
    std::size_t x = 0;
    for (; x + 8 <= width; x += 8, dst += 4) {
        const std::uint64_t v = load64(src + x);
        // byte 2k becomes the high nibble, byte 2k+1 the low one, of 16-bit lane k
        std::uint64_t lanes = (v << 4 & 0x00F000F000F000F0u) | (v >> 8 & 0x000F000F000F000Fu);
        lanes = (lanes | lanes >> 8) & 0x0000FFFF0000FFFFu; // then the four bytes side by side
        lanes = (lanes | lanes >> 16) & 0xFFFFFFFFu;
        const auto bytes = std::uint32_t(lanes);
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(dst, &bytes, 4);
        else
            for (int k = 0; k < 4; ++k) dst[k] = std::uint8_t(bytes >> (8 * k));
    }
    for (; x + 1 < width; x += 2) *dst++ = std::uint8_t(src[x] << 4 | src[x + 1]);
    if (x < width) *dst = std::uint8_t(src[x] << 4);
}

std::uint8_t orOfAll(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) bits |= load64(data + i);
    for (; i < size; ++i) bits |= data[i];
    bits |= bits >> 32;
    bits |= bits >> 16;
    bits |= bits >> 8;
    return std::uint8_t(bits);
}

} // namespace zk::png
