#pragma once
#include <array>
#include <cstdint>

namespace zk {

// Proportional spacing takes these many pixels off the advance, once for the character
// just drawn and once for the next one. Only printable ASCII (20h-7Eh) is trimmed; the
// tables are the library's constants and do not follow the glyph designs.
namespace trims_detail {

constexpr std::uint8_t kFirstTrimmed = 0x20;

// Codes 20h-7Fh, sixteen to a line.
constexpr std::array<std::uint8_t, 96> kNarrowPrintable{
    2, 1, 1, 1, 1, 1, 0, 2, 2, 2, 1, 2, 3, 1, 2, 1, // 20h
    0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 0, // 30h
    0, 0, 1, 1, 0, 1, 0, 0, 0, 2, 1, 1, 1, 0, 0, 0, // 40h
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, // 50h
    2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 2, 0, 1, 1, // 60h
    1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, // 70h
};

constexpr std::array<std::uint8_t, 96> kWidePrintable{
    2, 2, 2, 1, 1, 1, 0, 3, 2, 2, 2, 2, 4, 1, 3, 1, // 20h
    0, 3, 1, 1, 1, 1, 2, 1, 2, 2, 4, 3, 2, 2, 2, 1, // 30h
    1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 0, 1, 1, // 40h
    1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, // 50h
    3, 2, 1, 2, 1, 2, 2, 2, 2, 3, 2, 2, 3, 1, 2, 2, // 60h
    2, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 0, 0, 0, 0, 0, // 70h
};

constexpr std::array<std::uint8_t, 256> expand(const std::array<std::uint8_t, 96>& printable) {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t i = 0; i < printable.size(); ++i) table[kFirstTrimmed + i] = printable[i];
    return table;
}

} // namespace trims_detail

// For 8-pixel-wide cells.
inline constexpr std::array<std::uint8_t, 256> kNarrowTrims =
    trims_detail::expand(trims_detail::kNarrowPrintable);
// For cells doubled to 16 pixels.
inline constexpr std::array<std::uint8_t, 256> kWideTrims =
    trims_detail::expand(trims_detail::kWidePrintable);

} // namespace zk
