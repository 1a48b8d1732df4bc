#include "host/image/gif_lzw.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zk {

namespace {
constexpr unsigned kClear = GifLzw::kSymbols;
constexpr unsigned kEnd = kClear + 1;
constexpr unsigned kFirstString = kClear + 2;
// The table starts again before it would give its last code, so that no code is ever wider
// than 12 bits and no decoder needs to handle a full table.
constexpr unsigned kLastString = 4094;

// How many of the `count` bytes from `p` equal `symbol`, eight at a step.
std::size_t sameFrom(const std::uint8_t* p, std::size_t count, std::uint8_t symbol) {
    constexpr std::uint64_t kBytes = 0x0101010101010101;
    const std::uint64_t pattern = symbol * kBytes;
    std::size_t n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; n + 8 <= count; n += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + n, sizeof w);
            if (const std::uint64_t d = w ^ pattern; d != 0)
                return n + std::size_t(std::countr_zero(d) / 8);
        }
    }
    while (n < count && p[n] == symbol) ++n;
    return n;
}
} // namespace

void GifLzw::reset() {
    for (std::size_t i = 0; i < filledCount_; ++i) children_[filled_[i]] = 0;
    filledCount_ = 0;
    next_ = kFirstString;
    width_ = kMinCodeSize + 1;
    for (unsigned s = 0; s < kSymbols; ++s) {
        runs_[s] = 1;
        runCodes_[s * kCodes + 1] = std::uint16_t(s);
    }
}

[[gnu::always_inline]] inline void GifLzw::put(unsigned code) {
    bits_ |= std::uint64_t(code) << bitCount_;
    bitCount_ += width_;
    if (bitCount_ < 32) return;
    // Four bytes at a time, lowest first, into room encode() made.
    const std::uint32_t word = std::uint32_t(bits_);
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = std::uint8_t(word >> (8 * i));
    std::memcpy(bytes_.data() + byteCount_, bytes, sizeof bytes);
    byteCount_ += 4;
    bits_ >>= 32;
    bitCount_ -= 32;
}

[[gnu::always_inline]] inline void GifLzw::emit(unsigned code) {
    put(code);
    // A decoder widens its codes once the code it would give next no longer fits.
    if (next_ >= (1u << width_)) ++width_;
}

unsigned GifLzw::add(unsigned code, unsigned symbol) {
    if (next_ > kLastString) {
        put(kClear);
        reset();
        return 0;
    }
    const unsigned added = next_++;
    const std::uint32_t entry = symbol * kCodes + code;
    children_[entry] = std::uint16_t(added);
    filled_[filledCount_++] = entry; // one a code: never more than kCodes
    return added;
}

unsigned GifLzw::extendRun(unsigned symbol, std::size_t& at) {
    const std::size_t count = pixels_.size();
    // How many more of `symbol` follow the one that starts the string.
    std::size_t same = at < count && pixels_[at] == symbol
                           ? sameFrom(pixels_.data() + at, count - at, std::uint8_t(symbol))
                           : 0;
    for (;;) {
        const std::size_t length = std::min<std::size_t>(same + 1, runs_[symbol]);
        const unsigned code = runCodes_[symbol * kCodes + length];
        at += length - 1;
        if (length == same + 1) return code;
        // The run goes on past the longest repeat the table has: that one is written, the
        // one a symbol longer added, and the next string starts with the symbol again.
        emit(code);
        if (const unsigned added = add(code, symbol); added != 0)
            runCodes_[symbol * kCodes + ++runs_[symbol]] = std::uint16_t(added);
        ++at;
        same -= length;
    }
}

std::span<const std::uint8_t> GifLzw::encode(std::span<const std::uint8_t> pixels) {
    pixels_ = pixels;
    // At most a code a pixel, 12 bits each, besides the first clear, the restarts (one in
    // thousands of codes) and the end; put() may write four bytes past the last.
    const std::size_t room = pixels.size() * 3 / 2 + pixels.size() / 256 + 16;
    if (bytes_.size() < room) bytes_.resize(room);
    byteCount_ = 0;
    bits_ = 0;
    bitCount_ = 0;
    reset();
    put(kClear);
    if (!pixels.empty()) {
        const std::uint16_t* children = children_.data();
        std::size_t at = 1;
        unsigned code = extendRun(pixels[0], at);
        const std::uint8_t* p = pixels.data();
        const std::uint8_t* end = p + pixels.size();
        for (const std::uint8_t* q = p + at; q != end;) {
            const unsigned symbol = *q++;
            if (const unsigned child = children[symbol * kCodes + code]; child != 0) [[likely]] {
                code = child;
                continue;
            }
            emit(code);
            add(code, symbol);
            code = symbol;
            if (q == end || *q != symbol) continue; // the new string is the symbol alone
            at = std::size_t(q - p);
            code = extendRun(symbol, at);
            q = p + at;
        }
        emit(code);
    }
    put(kEnd);
    for (; bitCount_ > 0; bitCount_ -= 8, bits_ >>= 8) bytes_[byteCount_++] = std::uint8_t(bits_);
    return std::span(bytes_).first(byteCount_);
}

void appendSubBlocks(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kMost = 255;
    for (std::size_t from = 0; from < bytes.size(); from += kMost) {
        const std::size_t size = std::min(kMost, bytes.size() - from);
        out.push_back(std::uint8_t(size));
        out.insert(out.end(), bytes.begin() + std::ptrdiff_t(from),
                   bytes.begin() + std::ptrdiff_t(from + size));
    }
    out.push_back(0);
}

} // namespace zk
