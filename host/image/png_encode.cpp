// Palette PNGs without zlib or libpng, so every build (the browser one too) writes the
// same bytes. Filter type 0 on every row: the deflate's row-above match does the work of
// the Up filter, and one fixed choice keeps the output stable.
#include "host/image/png_encode.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "host/image/deflate.h"

namespace zk {

namespace {

using Bytes = std::vector<std::uint8_t>;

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

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// Chunks are written in place: the length is patched and the CRC appended once the data is
// there, so the compressed stream is never copied.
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

} // namespace

std::vector<std::uint8_t> encodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> pixels,
                                           std::span<const Rgb8> palette,
                                           std::span<const PngText> texts) {
    if (width <= 0 || height <= 0 || palette.empty() || palette.size() > 256) return {};
    const auto w = std::size_t(width), h = std::size_t(height);
    if (std::uint64_t(width) * std::uint64_t(height) > pixels.size()) return {};

    const auto image = pixels.first(w * h);
    std::uint64_t allBits = 0; // an OR of every index, eight at a time
    std::size_t i = 0;
    for (; i + 8 <= image.size(); i += 8) allBits |= load64(image.data() + i);
    for (; i < image.size(); ++i) allBits |= image[i];
    const bool packed = palette.size() <= 16 && (allBits & 0xF0F0F0F0F0F0F0F0u) == 0;
    const std::size_t rowBytes = packed ? (w + 1) / 2 : w;

    // The filtered image: a filter byte (0) before each row, two pixels a byte when packed,
    // high nibble first, the last low nibble zero on odd widths.
    Bytes raw(h * (rowBytes + 1), 0);
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* src = image.data() + y * w;
        std::uint8_t* dst = raw.data() + y * (rowBytes + 1) + 1;
        if (packed)
            packRow(src, w, dst);
        else
            std::copy(src, src + w, dst);
    }

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.reserve(out.size() + 64 + 3 * palette.size() + raw.size() / 8);
    std::size_t chunk = beginChunk(out, "IHDR");
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height));
    // bit depth, colour type 3 (palette), deflate, filter method 0, no interlace
    out.insert(out.end(), {std::uint8_t(packed ? 4 : 8), 3, 0, 0, 0});
    endChunk(out, chunk);

    chunk = beginChunk(out, "PLTE");
    for (const Rgb8& c : palette) out.insert(out.end(), c.begin(), c.end());
    endChunk(out, chunk);

    chunk = beginChunk(out, "IDAT");
    appendZlibStream(raw, rowBytes + 1, out);
    endChunk(out, chunk);

    for (const PngText& t : texts) {
        const auto hasZero = [](const std::string& s) { return s.find('\0') != s.npos; };
        if (t.keyword.empty() || t.keyword.size() > 79 || hasZero(t.keyword) || hasZero(t.text))
            continue;
        chunk = beginChunk(out, "tEXt");
        out.insert(out.end(), t.keyword.begin(), t.keyword.end());
        out.push_back(0);
        out.insert(out.end(), t.text.begin(), t.text.end());
        endChunk(out, chunk);
    }
    endChunk(out, beginChunk(out, "IEND"));
    return out;
}

} // namespace zk
