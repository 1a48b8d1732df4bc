/*
 * Builds a font file in memory from finished tables. The directory is written first, with each
 * table's checksum, offset and length, and the table bytes follow in the same sorted order. The
 * offsets are predicted before any table is copied, so both loops must round sizes up alike.
 */
#include "font/sfnt_writer.h"

#include <algorithm>
#include <bit>
#include <span>

namespace zk::font {

namespace {

constexpr std::uint32_t kTrueTypeVersion = 0x00010000;
constexpr std::uint32_t kChecksumMagic = 0xB1B0AFBA;
constexpr std::size_t kHeadAdjustmentAt = 8;
constexpr std::size_t kDirectoryEntrySize = 16;

// Sums big-endian 32-bit words modulo 2^32. A short last word is filled with zeros, so a table
// sums the same with or without its padding.
std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < bytes.size() ? bytes[i + k] : 0u);
        sum += word;
    }
    return sum;
}

void putU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (std::size_t k = 0; k < 4; ++k) out[at + k] = std::uint8_t(v >> (24 - 8 * k));
}

} // namespace

std::vector<std::uint8_t> assembleSfnt(std::vector<SfntTable> tables) {
    std::sort(tables.begin(), tables.end(),
              [](const SfntTable& a, const SfntTable& b) { return a.tag() < b.tag(); });
    const auto count = unsigned(tables.size());
    // For 10 tables the power is 8, giving the search fields 128, 3 and 32.
    const unsigned searchPower = count == 0 ? 0 : std::bit_floor(count);
    SfntTable directory("");
    directory.u32(kTrueTypeVersion);
    directory.u16(int(count));
    directory.u16(int(searchPower * kDirectoryEntrySize));
    directory.u16(searchPower == 0 ? 0 : std::countr_zero(searchPower));
    directory.u16(int((count - searchPower) * kDirectoryEntrySize));

    std::uint32_t offset = std::uint32_t(directory.size() + count * kDirectoryEntrySize);
    std::size_t headAt = 0;
    for (const SfntTable& t : tables) {
        for (char c : t.tag()) directory.u8(c);
        directory.u32(checksum(t.bytes()));
        directory.u32(offset);
        directory.u32(std::uint32_t(t.size()));
        if (t.tag() == "head") headAt = offset;
        offset += std::uint32_t((t.size() + 3) & ~std::size_t(3));
    }
    std::vector<std::uint8_t> file = directory.bytes();
    for (const SfntTable& t : tables) {
        file.insert(file.end(), t.bytes().begin(), t.bytes().end());
        file.resize((file.size() + 3) & ~std::size_t(3), 0);
    }
    // Offsets start past the directory, so 0 means there was no head table. The sum covers the
    // adjustment field itself, which must therefore arrive as zero.
    if (headAt != 0) putU32(file, headAt + kHeadAdjustmentAt, kChecksumMagic - checksum(file));
    return file;
}

} // namespace zk::font
