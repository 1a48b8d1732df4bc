#pragma once
// What every glyph-reading effect font shares: where its glyph rows come from, the forms a
// row takes, and the message loop that moves the caller's pen.
#include <cstdint>
#include <string_view>

#include "effects/effects.h"

namespace zk::fx {

enum class GlyphSource {
    Rom8x14,        // the program-wide ROM 8x14 source
    Rom8x8,         // the system ROM's set at F000:FA6E
    Current,        // the current font source, segment and offset
    CurrentSegment, // the segment of the current font source alone, at offset 0
};

// The byte rows of one glyph source, read as the byte statements read them: the source's
// segment becomes the default data segment, and each row is one byte read in it.
class GlyphRows {
  public:
    GlyphRows(EffectContext& c, GlyphSource source);
    // Row r of code c. r may run past the glyph's own rows into the next glyph's, as the
    // offset arithmetic takes it (wrapping inside the segment).
    std::uint8_t row(std::uint8_t code, int r) {
        if (rom8x8_ && code >= kRom8x8Codes) return 0;
        return basic_.peek(std::uint16_t(base_ + stride_ * code + r));
    }
    // The ROM 8x8 set ends after code 127; the bytes beyond are other ROM contents and, past
    // the segment's end, the start of the segment. Higher codes read as blank rows instead.
    static constexpr unsigned kRom8x8Codes = 128;

  private:
    Basic& basic_;
    std::uint16_t base_ = 0;
    std::uint16_t stride_ = 0;
    bool rom8x8_ = false;
};

// Forms of a row byte b.
// Pixel test of column k (0 leftmost): the scratch arrays keep this value itself.
inline std::int16_t pixelOf(std::uint8_t b, int k) {
    return std::int16_t(b & (0x80 >> k));
}
// Column k at bit 14 - k, bit 15 clear: a line style whose first pixel is never drawn.
inline std::uint16_t shiftedRow(std::uint8_t b) {
    return std::uint16_t(b * 128);
}

// How the pen moves after each character; Rising subtracts ystep.
enum class Pen { Forward, Rising };

void advancePen(std::int16_t& x, std::int16_t& y, std::int16_t xstep, std::int16_t ystep, Pen pen);

// Draws each character of `message` at the caller's pen, then moves the pen, so that the
// caller's variables hold the pen after every character as it is drawn.
template <class DrawGlyph>
void forEachCharacter(std::string_view message, std::int16_t& x, std::int16_t& y,
                      std::int16_t xstep, std::int16_t ystep, Pen pen, DrawGlyph&& draw) {
    for (char ch : message) {
        draw(static_cast<std::uint8_t>(ch));
        advancePen(x, y, xstep, ystep, pen);
    }
}

} // namespace zk::fx
