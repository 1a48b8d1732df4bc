#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zk::font {

// A table of an sfnt (OpenType) font file as it is written: big-endian throughout.
class SfntTable {
  public:
    explicit SfntTable(std::string tag) : tag_(std::move(tag)) {}

    void u8(int v) { bytes_.push_back(std::uint8_t(v)); }
    void u16(int v) {
        u8(v >> 8);
        u8(v);
    }
    void u32(std::uint32_t v) {
        u16(int(v >> 16));
        u16(int(v & 0xFFFF));
    }
    // Signed values go as their two's complement of the same width.
    void i8(int v) { u8(v & 0xFF); }
    void i16(int v) { u16(v & 0xFFFF); }
    void zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    void append(const SfntTable& other) {
        bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
    }

    const std::string& tag() const { return tag_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

  private:
    std::string tag_;
    std::vector<std::uint8_t> bytes_;
};

// The font file of these tables: a table directory sorted by tag, every table checksummed
// and padded to four bytes, and the head table's checkSumAdjustment set for the whole file.
std::vector<std::uint8_t> assembleSfnt(std::vector<SfntTable> tables);

} // namespace zk::font
