#pragma once
#include <cstdint>

#include "platform/set_reset_writer.h"
#include "platform/vga.h"

namespace zk {

inline constexpr std::uint16_t kBytesPerLine = 80;

// With enable set/reset 0Fh and the GC index on the bit mask: reading a display byte loads
// the latches, writing it back stores the set/reset colour under the mask and the latched
// bits elsewhere, so the byte written does not matter.
// The two accesses are charged by the cell writer, once per cell (kAccessesPerRow8).
[[gnu::always_inline]] inline void touchByte(Vga& vga, std::uint16_t offset) {
    vga.readWriteBackUncharged(offset);
}

// Display accesses of one 8-pixel row: two bytes read and written back.
inline constexpr unsigned kAccessesPerRow8 = 4;

// These run for every glyph row; inlined so the register and display accesses of a row
// stay in one straight sequence.

// Glyph byte g at shift s into the bytes at `left` and `right`: the pixels that spill into
// the right byte go first, then those that stay. With s = 0 the first mask is 0 and changes
// nothing.
template <bool Plain>
[[gnu::always_inline]] inline void writeRow8(Vga::SetResetWriter& w, std::uint32_t* left,
                                             std::uint32_t* right, unsigned s, std::uint8_t g) {
    const unsigned v = (unsigned(g) << 8) >> s;
    w.touch<Plain>(right, std::uint8_t(v));
    w.touch<Plain>(left, std::uint8_t(v >> 8));
}

// A 16-pixel row (bit 15 leftmost) as two 8-pixel rows one byte column apart.
template <bool Plain>
[[gnu::always_inline]] inline void writeRow16(Vga::SetResetWriter& w, std::uint32_t* left,
                                              std::uint32_t* middle, std::uint32_t* right,
                                              unsigned s, std::uint16_t d) {
    writeRow8<Plain>(w, left, middle, s, std::uint8_t(d >> 8));
    writeRow8<Plain>(w, middle, right, s, std::uint8_t(d));
}

} // namespace zk
