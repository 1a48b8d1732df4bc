#pragma once
#include <cstdint>

namespace zk {

// Every pixel of an 8-pixel row becomes two: bit i of g sets bits 2i and 2i + 1. Spread by
// masks rather than a loop or table, so it costs the same whatever the glyph holds.
constexpr std::uint16_t doubleRow(std::uint8_t g) {
    unsigned x = g;
    x = (x | (x << 4)) & 0x0F0Fu;
    x = (x | (x << 2)) & 0x3333u;
    x = (x | (x << 1)) & 0x5555u;
    return std::uint16_t(x | (x << 1));
}

static_assert(doubleRow(0x81) == 0xC003);
static_assert(doubleRow(0x01) == 0x0003);
static_assert(doubleRow(0xFF) == 0xFFFF);

} // namespace zk
