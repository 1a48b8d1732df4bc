#include "font/otb_tables.h"

namespace zk::font {

namespace {

constexpr int kTableVersionMajor = 2;
constexpr std::uint32_t kDataHeaderSize = 4;
constexpr std::uint32_t kStrikeArrayAt = 8 + 48; // after the header and the one strike
constexpr int kIndexWithOffsets = 1;             // a 32-bit offset for each glyph
constexpr int kBigMetricsBitAligned = 7;
constexpr int kHorizontalMetrics = 1;

// Big glyph metrics: the whole cell, its top `ascent` rows above the baseline; upright
// text centres it under the pen.
void putGlyphMetrics(SfntTable& t, const OtbLayout& l, const OtbGlyph& g) {
    t.u8(l.height), t.u8(l.width);
    t.i8(g.bearingX), t.i8(l.ascent), t.u8(g.advance);
    t.i8(-l.width / 2), t.i8(0), t.u8(l.height);
}

// Rows one after another, without padding: bit 7 of the first byte is the top left pixel.
void putBits(SfntTable& t, const Bitmap& b) {
    int byte = 0, bits = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            byte = byte << 1 | (b.at(x, y) ? 1 : 0);
            if (++bits == 8) t.u8(byte), byte = bits = 0;
        }
    if (bits > 0) t.u8(byte << (8 - bits));
}

void putLineMetrics(SfntTable& t, const OtbLayout& l) {
    t.i8(l.ascent), t.i8(-l.descent), t.u8(l.width);
    t.i8(1), t.i8(0), t.i8(0); // caret upright
    t.i8(l.minBearingX), t.i8(l.minRightBearing);
    t.i8(l.ascent), t.i8(-l.descent); // the cells reach no further
    t.i8(0), t.i8(0);
}

} // namespace

std::pair<SfntTable, SfntTable> bitmapTables(const OtbLayout& l) {
    SfntTable data("EBDT");
    data.u16(kTableVersionMajor), data.u16(0);
    std::vector<std::uint32_t> offsets;
    for (const OtbGlyph& g : l.glyphs) {
        offsets.push_back(std::uint32_t(data.size()) - kDataHeaderSize);
        putGlyphMetrics(data, l, g);
        putBits(data, g.bitmap);
    }
    offsets.push_back(std::uint32_t(data.size()) - kDataHeaderSize);

    const int lastGlyph = int(l.glyphs.size()) - 1;
    constexpr std::uint32_t kArrayEntrySize = 8, kSubtableHeaderSize = 8;
    SfntTable index("EBLC");
    index.u16(kTableVersionMajor), index.u16(0);
    index.u32(1); // one strike
    index.u32(kStrikeArrayAt);
    index.u32(kArrayEntrySize + kSubtableHeaderSize + 4 * std::uint32_t(offsets.size()));
    index.u32(1);             // one subtable of all glyphs
    index.u32(0);             // colorRef
    putLineMetrics(index, l); // horizontal
    putLineMetrics(index, l); // vertical, unused
    index.u16(0), index.u16(lastGlyph);
    index.u8(l.height), index.u8(l.height); // pixels per em, square pixels
    index.u8(1);                            // bit depth
    index.i8(kHorizontalMetrics);
    index.u16(0), index.u16(lastGlyph), index.u32(kArrayEntrySize);
    index.u16(kIndexWithOffsets), index.u16(kBigMetricsBitAligned), index.u32(kDataHeaderSize);
    for (std::uint32_t offset : offsets) index.u32(offset);
    return {std::move(index), std::move(data)};
}

} // namespace zk::font
