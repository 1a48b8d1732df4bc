// Palette PNGs without zlib or libpng, so every build (the browser one too) writes the same
// bytes. Screens are flat: long runs of one colour and rows that repeat the row above. A
// single fixed-Huffman deflate block with a greedy match search tuned to that (a run of the
// previous byte, the same bytes one row up, the last place these four bytes were seen) gets
// close to zlib's size for a fraction of its time. Filter type 0 on every row: the
// row-above match does the work of the Up filter, and a fixed choice keeps output stable.
#include "host/png_encode.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace zk {

namespace {

using Bytes = std::vector<std::uint8_t>;

// --- checksums ---------------------------------------------------------------------------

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

std::uint32_t adler32(const Bytes& data) {
    constexpr std::uint32_t kMod = 65521;
    constexpr std::size_t kBlock = 5552; // the most bytes before b can overflow 32 bits
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < data.size();) {
        const std::size_t end = std::min(data.size(), i + kBlock);
        for (; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= kMod;
        b %= kMod;
    }
    return (b << 16) | a;
}

// --- fixed-Huffman deflate ---------------------------------------------------------------

// A code ready for the bit stream: Huffman bits already reversed (deflate sends them most
// significant first inside an LSB-first stream), extra bits above them.
struct Code {
    std::uint32_t bits = 0;
    int length = 0;
};

constexpr std::uint32_t reversed(std::uint32_t code, int length) {
    std::uint32_t r = 0;
    for (int k = 0; k < length; ++k) r |= ((code >> k) & 1u) << (length - 1 - k);
    return r;
}

// The fixed literal/length code of RFC 1951, 3.2.6.
constexpr Code fixedSymbol(int symbol) {
    if (symbol < 144) return {reversed(0x30u + symbol, 8), 8};
    if (symbol < 256) return {reversed(0x190u + (symbol - 144), 9), 9};
    if (symbol < 280) return {reversed(std::uint32_t(symbol - 256), 7), 7};
    return {reversed(0xC0u + (symbol - 280), 8), 8};
}

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,
                                             15, 17, 19, 23, 27, 31, 35, 43,  51,  59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};

constexpr std::array<Code, 256> makeLiteralCodes() {
    std::array<Code, 256> codes{};
    for (int v = 0; v < 256; ++v) codes[std::size_t(v)] = fixedSymbol(v);
    return codes;
}

// Length code and its extra bits in one, indexed by match length.
constexpr std::array<Code, kMaxMatch + 1> makeLengthCodes() {
    std::array<Code, kMaxMatch + 1> codes{};
    for (int len = kMinMatch; len <= kMaxMatch; ++len) {
        std::size_t i = kLengthBase.size() - 1;
        while (kLengthBase[i] > len) --i;
        const Code symbol = fixedSymbol(257 + int(i));
        codes[std::size_t(len)] = {symbol.bits | std::uint32_t(len - kLengthBase[i])
                                                     << symbol.length,
                                   symbol.length + kLengthExtra[i]};
    }
    return codes;
}

constexpr auto kLiteralCodes = makeLiteralCodes();
constexpr auto kLengthCodes = makeLengthCodes();
constexpr Code kEndOfBlock = fixedSymbol(256);

// Distance codes are five fixed bits; extra bits grow by one every two codes from code 4.
Code distanceCode(std::size_t distance) {
    std::size_t i = kDistanceBase.size() - 1;
    while (std::size_t(kDistanceBase[i]) > distance) --i;
    const int extra = i < 4 ? 0 : int(i / 2) - 1;
    return {reversed(std::uint32_t(i), 5) | std::uint32_t(distance - kDistanceBase[i]) << 5,
            5 + extra};
}

class BitWriter {
  public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    void put(Code code) {
        acc_ |= std::uint64_t(code.bits) << count_;
        count_ += code.length;
        while (count_ >= 8) {
            out_.push_back(std::uint8_t(acc_));
            acc_ >>= 8;
            count_ -= 8;
        }
    }
    void finish() {
        if (count_ > 0) out_.push_back(std::uint8_t(acc_));
        acc_ = 0;
        count_ = 0;
    }

  private:
    Bytes& out_;
    std::uint64_t acc_ = 0;
    int count_ = 0;
};

std::size_t matchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
    std::size_t n = 0;
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

std::uint32_t load32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// One final fixed-Huffman block (deflate sets no size limit on one). Greedy: at each byte
// take the longest of the three candidate matches, the shortest distance on a tie, and
// only a match of at least three bytes; the hash table remembers match starts and literals
// only, which is enough for repeated glyphs and keeps long runs cheap.
void deflateFixed(const Bytes& data, std::size_t rowDistance, Bytes& out) {
    constexpr int kHashBits = 14;
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> head(std::size_t(1) << kHashBits, kNone);

    BitWriter bits(out);
    bits.put({0b011, 3}); // BFINAL = 1, BTYPE = 01 (fixed codes)
    const std::uint8_t* d = data.data();
    const std::size_t n = data.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t limit = std::min<std::size_t>(kMaxMatch, n - i);
        std::size_t bestLength = 0, bestDistance = 0;
        const auto consider = [&](std::size_t distance) {
            if (distance == 0 || distance > i || distance > kWindow || bestLength == limit)
                return;
            const std::size_t length = matchLength(d + i, d + i - distance, limit);
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        };
        consider(1);
        consider(rowDistance);
        if (limit >= 4) {
            const std::uint32_t h = (load32(d + i) * 2654435761u) >> (32 - kHashBits);
            const std::uint32_t seen = head[h];
            head[h] = std::uint32_t(i);
            if (seen != kNone) consider(i - seen);
        }
        if (bestLength >= std::size_t(kMinMatch)) {
            bits.put(kLengthCodes[bestLength]);
            bits.put(distanceCode(bestDistance));
            i += bestLength;
        } else {
            bits.put(kLiteralCodes[d[i]]);
            ++i;
        }
    }
    bits.put(kEndOfBlock);
    bits.finish();
}

// --- PNG container -----------------------------------------------------------------------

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

} // namespace

std::vector<std::uint8_t> encodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> pixels,
                                           std::span<const Rgb8> palette) {
    if (width <= 0 || height <= 0 || palette.empty() || palette.size() > 256) return {};
    const auto w = std::size_t(width), h = std::size_t(height);
    if (std::uint64_t(width) * std::uint64_t(height) > pixels.size()) return {};

    const bool packed = palette.size() <= 16 &&
                        std::all_of(pixels.begin(), pixels.begin() + std::ptrdiff_t(w * h),
                                    [](std::uint8_t p) { return p < 16; });
    const std::size_t rowBytes = packed ? (w + 1) / 2 : w;

    // The filtered image: a filter byte (0) before each row, two pixels a byte when packed,
    // high nibble first, the last low nibble zero on odd widths.
    Bytes raw(h * (rowBytes + 1), 0);
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* src = pixels.data() + y * w;
        std::uint8_t* dst = raw.data() + y * (rowBytes + 1) + 1;
        if (!packed) {
            std::copy(src, src + w, dst);
            continue;
        }
        for (std::size_t x = 0; x + 1 < w; x += 2) *dst++ = std::uint8_t(src[x] << 4 | src[x + 1]);
        if (w % 2) *dst = std::uint8_t(src[w - 1] << 4);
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
    out.insert(out.end(), {0x78, 0x01}); // zlib: deflate, 32 KiB window, no dictionary
    deflateFixed(raw, rowBytes + 1, out);
    put32(out, adler32(raw));
    endChunk(out, chunk);

    endChunk(out, beginChunk(out, "IEND"));
    return out;
}

} // namespace zk
