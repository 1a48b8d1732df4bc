/*
 * Turns a glyph source into a segment, base and stride for row() to read through, and steps the
 * caller's pen between characters.
 */
#include "effects/frame.h"

namespace zk::fx {

namespace {
constexpr std::uint16_t kRom8x8Segment = 0xF000;
constexpr std::uint16_t kRom8x8Offset = 0xFA6E;
} // namespace

GlyphRows::GlyphRows(EffectContext& c, GlyphSource source) : basic_(c.engine.m.basic) {
    std::uint16_t seg = 0;
    switch (source) {
    case GlyphSource::Rom8x14:
        seg = std::uint16_t(c.fonts.rom14.seg);
        base_ = std::uint16_t(c.fonts.rom14.off);
        stride_ = 14;
        break;
    case GlyphSource::Rom8x8:
        seg = kRom8x8Segment;
        base_ = kRom8x8Offset;
        stride_ = 8;
        rom8x8_ = true;
        break;
    case GlyphSource::Current:
        seg = std::uint16_t(c.fonts.current.seg);
        base_ = std::uint16_t(c.fonts.current.off);
        stride_ = 16;
        break;
    case GlyphSource::CurrentSegment:
        seg = std::uint16_t(c.fonts.current.seg);
        // Glyphs are counted from the segment's start, whatever offset the current font has: code
        // 65 begins at 16 * 65 = 1040.
        base_ = 0;
        stride_ = 16;
        break;
    }
    // Set once per object; row() relies on this segment still being the default one.
    basic_.defSeg(seg);
}

void advancePen(std::int16_t& x, std::int16_t& y, std::int16_t xstep, std::int16_t ystep, Pen pen) {
    // Narrowing wraps: 32760 + 16 becomes -32760.
    x = std::int16_t(x + xstep);
    y = std::int16_t(pen == Pen::Rising ? y - ystep : y + ystep);
}

} // namespace zk::fx
