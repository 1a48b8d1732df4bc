#pragma once
#include <cstdint>
#include <span>

namespace zk::rom {

// Glyph tables of the adapter's ROM, 8, 14 and 16 bytes a character.
std::span<const std::uint8_t> set8x8();
std::span<const std::uint8_t> set8x14();
std::span<const std::uint8_t> set8x16();

} // namespace zk::rom
