#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zk {

// GIF's variable-width LZW for pictures with a 32-entry colour table (minimum code size 5).
// The string table is dense, 32 children per code, so that each pixel costs one look-up;
// runs of one colour are found a word at a time and jumped along the strings that repeat
// it. The table is reused from picture to picture.
class GifLzw {
  public:
    static constexpr int kMinCodeSize = 5;
    static constexpr int kSymbols = 1 << kMinCodeSize;

    // The codes of `pixels` (each below kSymbols), packed as a GIF image's data packs them
    // before it cuts them into sub-blocks; valid until the next call.
    std::span<const std::uint8_t> encode(std::span<const std::uint8_t> pixels);

  private:
    static constexpr int kCodes = 4096;

    void reset();
    void put(unsigned code);
    // Writes the string `code`: the input goes on with a symbol it has no child for.
    void emit(unsigned code);
    // After emit(`code`): gives the string `code` + `symbol` the next code, or starts the
    // table again when it is full. The new code, or 0 after a restart.
    unsigned add(unsigned code, unsigned symbol);
    // The longest string of `symbol` repeated that starts at pixels_[at - 1] (which holds
    // `symbol`), written out as many times as the table lacks longer ones; `at` moves past it.
    unsigned extendRun(unsigned symbol, std::size_t& at);

    // children_[symbol * kCodes + code]: the code of string `code` + `symbol`, 0 for none.
    // By symbol first, so that a picture of few colours looks up in a few small columns.
    // Only the entries in filled_ are not 0.
    std::vector<std::uint16_t> children_ = std::vector<std::uint16_t>(kSymbols * kCodes);
    std::vector<std::uint32_t> filled_ = std::vector<std::uint32_t>(kCodes);
    std::size_t filledCount_ = 0;
    // runCodes_[s * kCodes + k]: the code of symbol s repeated k times, for k up to runs_[s].
    std::vector<std::uint16_t> runCodes_ = std::vector<std::uint16_t>(kSymbols * kCodes);
    std::array<unsigned, kSymbols> runs_{};
    std::span<const std::uint8_t> pixels_;
    std::vector<std::uint8_t> bytes_; // the codes written, in its first byteCount_
    std::size_t byteCount_ = 0;
    unsigned next_ = 0;      // the code the next new string gets
    int width_ = 0;          // of a code, in bits
    std::uint64_t bits_ = 0; // not yet whole bytes, the first in the low bits
    int bitCount_ = 0;
};

// Appends `bytes` as GIF data sub-blocks of at most 255 bytes, then the empty one that ends
// them.
void appendSubBlocks(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes);

} // namespace zk
