// A small deflate for screens, which are flat: long runs of one colour and rows that repeat
// the row above. A greedy parse tries three matches at each byte (a run of the previous
// byte, the same bytes one row up, the last place these four bytes were seen) and takes
// the longest; short blocks with Huffman codes built for their own symbols then match
// zlib's default level in size at a fraction of its time.
#include "host/image/deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace zk {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;
constexpr int kMaxCodeBits = 15;
constexpr int kMaxLengthCodeBits = 7; // for the code that sends the code lengths
// A new block, with Huffman codes for its own symbols, every so many tokens: screens change
// from band to band, and a block header costs only some 60 bytes.
constexpr std::size_t kBlockTokens = 2048;

constexpr int kLiteralSymbols = 286; // 0-255 bytes, 256 end of block, 257-285 lengths
constexpr int kEndOfBlock = 256;
constexpr int kDistanceSymbols = 30;

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the code-length code's own lengths are sent.
constexpr std::array<std::uint8_t, 19> kLengthCodeOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};

// Symbol index (0-28) of a match length, and of a distance (0-29): below 5 the distance
// minus one itself, then two codes for each power of two.
constexpr std::array<std::uint8_t, kMaxMatch + 1> kLengthSymbol = [] {
    std::array<std::uint8_t, kMaxMatch + 1> table{};
    for (std::size_t len = kMinMatch, symbol = 0; len <= kMaxMatch; ++len) {
        while (symbol + 1 < kLengthBase.size() && kLengthBase[symbol + 1] <= len) ++symbol;
        table[len] = std::uint8_t(symbol);
    }
    return table;
}();

std::size_t distanceSymbol(std::size_t distance) {
    const std::size_t v = distance - 1;
    if (v < 4) return v;
    const int top = int(std::bit_width(v)) - 1;
    return std::size_t(2 * top) + ((v >> (top - 1)) & 1);
}

// A literal (distance 0) or a match.
struct Token {
    std::uint16_t value; // the byte, or the match length
    std::uint16_t distance;
};

std::size_t matchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
    std::size_t n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; n + 8 <= limit; n += 8) {
            std::uint64_t x, y;
            std::memcpy(&x, a + n, 8);
            std::memcpy(&y, b + n, 8);
            if (x != y) return n + std::size_t(std::countr_zero(x ^ y) / 8);
        }
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

std::uint32_t load32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

struct Match {
    std::size_t length = 0, distance = 0;
};

// Candidates at each byte: a run of the byte before, the same bytes one row up, and the
// last place these four bytes were seen (a one-entry hash, enough for repeated glyphs).
class MatchFinder {
  public:
    MatchFinder(std::span<const std::uint8_t> data, std::size_t rowDistance)
        : d_(data.data()), n_(data.size()), row_(rowDistance) {}

    // The longest candidate, the shortest distance on a tie; remembers `i` in the hash.
    Match at(std::size_t i) {
        const std::size_t limit = std::min(kMaxMatch, n_ - i);
        Match best;
        if (limit < kMinMatch) return best;
        const std::uint8_t* here = d_ + i;
        const auto consider = [&](std::size_t distance) {
            if (distance == 0 || distance > i || distance > kWindow || best.length == limit) return;
            // Only a longer match of three bytes or more counts: cheap checks first.
            const std::uint8_t* there = here - distance;
            if (here[best.length] != there[best.length] || here[0] != there[0] ||
                here[1] != there[1] || here[2] != there[2])
                return;
            const std::size_t length = matchLength(here, there, limit);
            if (length > best.length) best = {length, distance};
        };
        consider(1);
        consider(row_);
        if (limit >= 4) {
            const std::uint32_t h = (load32(here) * 2654435761u) >> (32 - kHashBits);
            const std::uint32_t seen = head_[h];
            head_[h] = std::uint32_t(i);
            if (seen != kNone) consider(i - seen);
        }
        return best;
    }

  private:
    static constexpr int kHashBits = 13;
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    const std::uint8_t* d_;
    std::size_t n_, row_;
    std::vector<std::uint32_t> head_ = std::vector<std::uint32_t>(1u << kHashBits, kNone);
};

// Greedy with one step of lookahead: a match gives way to a literal when the next byte
// starts a longer one. Positions inside matches are not hashed, so long runs stay cheap.
std::vector<Token> parse(std::span<const std::uint8_t> data, std::size_t rowDistance) {
    constexpr std::size_t kGoodEnough = 32; // no lookahead past a match this long
    MatchFinder finder(data, rowDistance);
    std::vector<Token> tokens;
    tokens.reserve(data.size() / 4);
    const auto literal = [&](std::size_t at) { tokens.push_back({data[at], 0}); };
    Match here = finder.at(0);
    for (std::size_t i = 0; i < data.size();) {
        if (here.length < kMinMatch) {
            literal(i);
            if (++i < data.size()) here = finder.at(i);
            continue;
        }
        if (here.length < kGoodEnough && i + 1 < data.size()) {
            const Match next = finder.at(i + 1);
            if (next.length > here.length) {
                literal(i++);
                here = next;
                continue;
            }
        }
        tokens.push_back({std::uint16_t(here.length), std::uint16_t(here.distance)});
        if ((i += here.length) < data.size()) here = finder.at(i);
    }
    return tokens;
}

// Huffman code lengths of at most `maxBits`. Ties break by symbol number, so the lengths
// are the same everywhere. When the tree is too deep the counts are halved (keeping every
// used symbol) and the tree rebuilt: rarely needed for one screen, and simpler than
// package-merge.
std::vector<std::uint8_t> codeLengths(std::span<const std::uint32_t> counts, int maxBits) {
    std::vector<std::uint32_t> freq(counts.begin(), counts.end());
    // Inflaters want at least two codes in a tree, so that every code takes a bit.
    for (std::size_t s = 0; std::count_if(freq.begin(), freq.end(), [](auto f) { return f; }) < 2;
         ++s)
        freq[s] = std::max<std::uint32_t>(freq[s], 1);

    std::vector<std::uint8_t> lengths(freq.size(), 0);
    for (;;) {
        std::vector<std::uint32_t> leaves; // symbols by count, then by number
        for (std::uint32_t s = 0; s < freq.size(); ++s)
            if (freq[s]) leaves.push_back(s);
        std::stable_sort(leaves.begin(), leaves.end(),
                         [&](auto a, auto b) { return freq[a] < freq[b]; });
        // Nodes 0..m-1 are the leaves in that order, then the merged nodes as made; merged
        // weights never decrease, so two queues give the two lightest nodes each step.
        const std::size_t m = leaves.size();
        std::vector<std::uint64_t> weight(2 * m - 1);
        std::vector<std::size_t> parent(2 * m - 1, 0);
        for (std::size_t k = 0; k < m; ++k) weight[k] = freq[leaves[k]];
        std::size_t nextLeaf = 0, nextMerged = m;
        const auto lightest = [&](std::size_t made) {
            if (nextLeaf < m && (nextMerged == made || weight[nextLeaf] <= weight[nextMerged]))
                return nextLeaf++;
            return nextMerged++;
        };
        for (std::size_t made = m; made < 2 * m - 1; ++made) {
            const std::size_t a = lightest(made), b = lightest(made);
            weight[made] = weight[a] + weight[b];
            parent[a] = parent[b] = made;
        }
        std::vector<int> depth(2 * m - 1, 0);
        int deepest = 0;
        for (std::size_t k = 2 * m - 2; k-- > 0;) {
            depth[k] = depth[parent[k]] + 1;
            deepest = std::max(deepest, depth[k]);
        }
        if (deepest <= maxBits) {
            for (std::size_t k = 0; k < m; ++k) lengths[leaves[k]] = std::uint8_t(depth[k]);
            return lengths;
        }
        for (auto& f : freq) f = (f + 1) / 2;
    }
}

// A code as sent: canonical Huffman bits, reversed because deflate sends them from the
// most significant bit inside its least-significant-first stream.
struct Code {
    std::uint32_t bits = 0;
    int length = 0;
};

std::vector<Code> canonicalCodes(const std::vector<std::uint8_t>& lengths) {
    std::array<std::uint32_t, kMaxCodeBits + 2> count{}, next{};
    for (auto len : lengths) ++count[len];
    count[0] = 0;
    for (int bits = 1; bits <= kMaxCodeBits + 1; ++bits)
        next[std::size_t(bits)] = (next[std::size_t(bits) - 1] + count[std::size_t(bits) - 1]) << 1;
    std::vector<Code> codes(lengths.size());
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const int len = lengths[s];
        if (!len) continue;
        const std::uint32_t code = next[std::size_t(len)]++;
        std::uint32_t r = 0;
        for (int k = 0; k < len; ++k) r |= ((code >> k) & 1u) << (len - 1 - k);
        codes[s] = {r, len};
    }
    return codes;
}

// Writes into room made in advance (`reserve`), 32 bits at a time.
class BitWriter {
  public:
    explicit BitWriter(Bytes& out) : out_(out), pos_(out.size()) {}
    void reserve(std::size_t bytes) {
        if (out_.size() < pos_ + bytes) out_.resize(pos_ + bytes);
    }
    void put(std::uint32_t bits, int length) {
        acc_ |= std::uint64_t(bits) << count_;
        count_ += length;
        if (count_ >= 32) {
            const auto word = std::uint32_t(acc_);
            if constexpr (std::endian::native == std::endian::little)
                std::memcpy(out_.data() + pos_, &word, 4);
            else
                for (int k = 0; k < 4; ++k)
                    out_[pos_ + std::size_t(k)] = std::uint8_t(word >> (8 * k));
            pos_ += 4;
            acc_ >>= 32;
            count_ -= 32;
        }
    }
    void put(Code code) { put(code.bits, code.length); }
    void finish() {
        for (; count_ > 0; count_ -= 8, acc_ >>= 8) out_[pos_++] = std::uint8_t(acc_);
        out_.resize(pos_);
        count_ = 0;
    }

  private:
    Bytes& out_;
    std::size_t pos_;
    std::uint64_t acc_ = 0;
    int count_ = 0;
};

// The two trees' lengths, run-length coded with symbols 16 (repeat the last length 3-6
// times), 17 (3-10 zeros) and 18 (11-138 zeros); each entry is {symbol, repeat count}.
std::vector<std::array<std::uint8_t, 2>> runLengthCoded(const std::vector<std::uint8_t>& all) {
    std::vector<std::array<std::uint8_t, 2>> out;
    for (std::size_t i = 0; i < all.size();) {
        std::size_t run = 1;
        while (i + run < all.size() && all[i + run] == all[i]) ++run;
        std::size_t left = run;
        if (all[i] == 0) {
            for (; left >= 11; left -= std::min<std::size_t>(left, 138))
                out.push_back({18, std::uint8_t(std::min<std::size_t>(left, 138))});
            if (left >= 3) {
                out.push_back({17, std::uint8_t(left)});
                left = 0;
            }
        } else {
            out.push_back({all[i], 0});
            for (--left; left >= 3; left -= std::min<std::size_t>(left, 6))
                out.push_back({16, std::uint8_t(std::min<std::size_t>(left, 6))});
        }
        for (; left > 0; --left) out.push_back({all[i], 0});
        i += run;
    }
    return out;
}

void writeBlock(std::span<const Token> tokens, bool last, BitWriter& bits) {
    std::array<std::uint32_t, kLiteralSymbols> literalFreq{};
    std::array<std::uint32_t, kDistanceSymbols> distanceFreq{};
    for (const Token& t : tokens) {
        if (t.distance == 0) {
            ++literalFreq[t.value];
            continue;
        }
        ++literalFreq[257 + kLengthSymbol[t.value]];
        ++distanceFreq[distanceSymbol(t.distance)];
    }
    ++literalFreq[kEndOfBlock];
    const auto literalLengths = codeLengths(literalFreq, kMaxCodeBits);
    const auto distanceLengths = codeLengths(distanceFreq, kMaxCodeBits);
    std::size_t hlit = kLiteralSymbols, hdist = kDistanceSymbols;
    while (literalLengths[hlit - 1] == 0) --hlit;
    while (distanceLengths[hdist - 1] == 0) --hdist;

    std::vector<std::uint8_t> all(literalLengths.begin(), literalLengths.begin() + long(hlit));
    all.insert(all.end(), distanceLengths.begin(), distanceLengths.begin() + long(hdist));
    const auto coded = runLengthCoded(all);
    std::array<std::uint32_t, 19> lengthFreq{};
    for (const auto& c : coded) ++lengthFreq[c[0]];
    const auto lengthLengths = codeLengths(lengthFreq, kMaxLengthCodeBits);
    std::size_t hclen = 19;
    while (hclen > 4 && lengthLengths[kLengthCodeOrder[hclen - 1]] == 0) --hclen;

    // at most 600 bytes of header, and 48 bits a token
    bits.reserve(600 + 6 * (tokens.size() + 1));
    bits.put(last ? 0b101 : 0b100, 3); // BFINAL, BTYPE = 10 (dynamic codes)
    bits.put(std::uint32_t(hlit - 257), 5);
    bits.put(std::uint32_t(hdist - 1), 5);
    bits.put(std::uint32_t(hclen - 4), 4);
    for (std::size_t k = 0; k < hclen; ++k) bits.put(lengthLengths[kLengthCodeOrder[k]], 3);
    const auto lengthCodes = canonicalCodes(lengthLengths);
    for (const auto& [symbol, repeat] : coded) {
        bits.put(lengthCodes[symbol]);
        if (symbol == 16) bits.put(repeat - 3u, 2);
        if (symbol == 17) bits.put(repeat - 3u, 3);
        if (symbol == 18) bits.put(repeat - 11u, 7);
    }

    const auto literalCodes = canonicalCodes(literalLengths);
    const auto distanceCodes = canonicalCodes(distanceLengths);
    for (const Token& t : tokens) {
        if (t.distance == 0) {
            bits.put(literalCodes[t.value]);
            continue;
        }
        const std::size_t l = kLengthSymbol[t.value], d = distanceSymbol(t.distance);
        bits.put(literalCodes[257 + l]);
        bits.put(t.value - kLengthBase[l], kLengthExtra[l]);
        bits.put(distanceCodes[d]);
        bits.put(t.distance - kDistanceBase[d], kDistanceExtra[d]);
    }
    bits.put(literalCodes[kEndOfBlock]);
}

std::uint32_t adler32(std::span<const std::uint8_t> data) {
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

} // namespace

void appendZlibStream(std::span<const std::uint8_t> data, std::size_t rowDistance,
                      std::vector<std::uint8_t>& out) {
    out.insert(out.end(), {0x78, 0x01}); // deflate, 32 KiB window, no dictionary
    const std::vector<Token> tokens = parse(data, rowDistance);
    BitWriter bits(out);
    for (std::size_t start = 0;; start += kBlockTokens) {
        const std::size_t end = std::min(tokens.size(), start + kBlockTokens);
        writeBlock(std::span(tokens).subspan(start, end - start), end == tokens.size(), bits);
        if (end == tokens.size()) break;
    }
    bits.finish();
    const std::uint32_t sum = adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(sum >> shift));
}

} // namespace zk
