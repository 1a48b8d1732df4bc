#include "font/otb_tables.h"

#include <algorithm>
#include <bit>

namespace zk::font {

namespace {

constexpr std::uint32_t kVersion1 = 0x00010000;

// Pixels to font units.
int units(int pixels) {
    return pixels * OtbLayout::kUnitsPerPixel;
}

// The Unicode blocks of the OS/2 table's character-range bits that code page 437 reaches.
struct UnicodeBlock {
    std::uint32_t first, last;
    int bit;
};
constexpr UnicodeBlock kBlocks[] = {
    {0x0000, 0x007F, 0},  {0x0080, 0x00FF, 1},  {0x0100, 0x017F, 2},  {0x0180, 0x024F, 3},
    {0x0370, 0x03FF, 7},  {0x2000, 0x206F, 31}, {0x2070, 0x209F, 32}, {0x20A0, 0x20CF, 33},
    {0x2190, 0x21FF, 37}, {0x2200, 0x22FF, 38}, {0x2300, 0x23FF, 39}, {0x2500, 0x257F, 43},
    {0x2580, 0x259F, 44}, {0x25A0, 0x25FF, 45}, {0x2600, 0x26FF, 46},
};
constexpr std::uint32_t kCodePage437Bit = 1u << 31; // bit 63 of the code-page ranges

int averageAdvance(const OtbLayout& l) {
    long sum = 0;
    long count = 0;
    for (const OtbGlyph& g : l.glyphs)
        if (g.advance > 0) sum += g.advance, ++count;
    return count == 0 ? 0 : int(sum * OtbLayout::kUnitsPerPixel / count);
}

// UTF-8 text (a file name, say) as UTF-16; what is not UTF-8 becomes U+FFFD.
void putUtf16(SfntTable& t, const std::string& utf8) {
    auto continues = [&](std::size_t i) {
        return i < utf8.size() && (std::uint8_t(utf8[i]) & 0xC0) == 0x80;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = std::uint8_t(utf8[i++]);
        int more = lead < 0x80    ? 0
                   : lead >= 0xF8 ? -1
                   : lead >= 0xF0 ? 3
                   : lead >= 0xE0 ? 2
                   : lead >= 0xC0 ? 1
                                  : -1;
        std::uint32_t c = more <= 0 ? lead : lead & (0x3Fu >> more);
        for (; more > 0 && continues(i); --more) c = c << 6 | (std::uint8_t(utf8[i++]) & 0x3F);
        if (more != 0 || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = 0xFFFD;
        if (c > 0xFFFF) {
            t.u16(int(0xD800 + ((c - 0x10000) >> 10)));
            t.u16(int(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            t.u16(int(c));
        }
    }
}

} // namespace

SfntTable headTable(const OtbLayout& l) {
    constexpr std::uint32_t kMagic = 0x5F0F3CF5;
    constexpr int kBaselineAtZero = 1 << 0, kIntegerPpem = 1 << 3;
    constexpr int kMixedDirections = 2;
    SfntTable t("head");
    t.u16(1), t.u16(0);
    t.u32(kVersion1); // font revision
    t.u32(0);         // checkSumAdjustment, set when the file is put together
    t.u32(kMagic);
    t.u16(kBaselineAtZero | kIntegerPpem);
    t.u16(l.unitsPerEm());
    t.zeros(16); // created and modified: left at the epoch, so that a build is repeatable
    t.i16(units(l.minBearingX)), t.i16(units(-l.descent));
    t.i16(units(l.maxRight)), t.i16(units(l.ascent));
    t.u16(0);        // macStyle
    t.u16(l.height); // lowestRecPPEM
    t.i16(kMixedDirections);
    t.i16(0), t.i16(0); // indexToLocFormat, glyphDataFormat
    return t;
}

SfntTable horizontalHeaderTable(const OtbLayout& l) {
    SfntTable t("hhea");
    t.u32(kVersion1);
    t.i16(units(l.ascent)), t.i16(units(-l.descent)), t.i16(0);
    t.u16(units(l.maxAdvance));
    t.i16(units(l.minBearingX)), t.i16(units(l.minRightBearing)), t.i16(units(l.maxRight));
    t.i16(1), t.i16(0), t.i16(0); // caret upright
    t.zeros(8);                   // reserved
    t.i16(0);                     // metricDataFormat
    t.u16(int(l.glyphs.size()));
    return t;
}

SfntTable horizontalMetricsTable(const OtbLayout& l) {
    SfntTable t("hmtx");
    for (const OtbGlyph& g : l.glyphs) t.u16(units(g.advance)), t.i16(units(g.bearingX));
    return t;
}

SfntTable maximumProfileTable(const OtbLayout& l) {
    // Version 0.5: the glyph count alone, as for fonts without TrueType outlines.
    SfntTable t("maxp");
    t.u32(0x00005000);
    t.u16(int(l.glyphs.size()));
    return t;
}

SfntTable os2Table(const OtbLayout& l) {
    constexpr int kRegularWeight = 400, kMediumWidth = 5;
    constexpr int kRegular = 1 << 6;
    const int em = l.unitsPerEm();
    SfntTable t("OS/2");
    t.u16(4);
    t.i16(averageAdvance(l));
    t.u16(kRegularWeight), t.u16(kMediumWidth);
    t.u16(0); // fsType: installable
    // Subscript and superscript: two thirds of the em, a seventh below and half above.
    t.i16(em * 2 / 3), t.i16(em * 2 / 3), t.i16(0), t.i16(em / 7);
    t.i16(em * 2 / 3), t.i16(em * 2 / 3), t.i16(0), t.i16(em / 2);
    t.i16(units(1)), t.i16(units(l.xHeight) / 2); // strikeout
    t.i16(0);                                     // sFamilyClass
    // PANOSE: Latin text, and monospaced where the font is.
    t.u8(2), t.u8(0), t.u8(0), t.u8(l.fixedPitch ? 9 : 0);
    t.zeros(6);
    std::uint32_t ranges[4] = {};
    for (const auto& [c, glyph] : l.characters)
        for (const UnicodeBlock& b : kBlocks)
            if (c >= b.first && c <= b.last) ranges[b.bit / 32] |= 1u << (b.bit % 32);
    for (std::uint32_t r : ranges) t.u32(r);
    for (char c : {'Z', 'E', 'L', 'K'}) t.u8(c); // achVendID
    t.u16(kRegular);
    const auto bmpLast = std::min<std::uint32_t>(l.characters.back().first, 0xFFFF);
    t.u16(int(l.characters.front().first)), t.u16(int(bmpLast));
    t.i16(units(l.ascent)), t.i16(units(-l.descent)), t.i16(0); // typographic
    t.u16(units(l.ascent)), t.u16(units(l.descent));            // Windows clipping
    t.u32(0), t.u32(kCodePage437Bit);
    t.i16(units(l.xHeight)), t.i16(units(l.capHeight));
    t.u16(0), t.u16(' '); // default and break characters
    t.u16(1);             // usMaxContext: no glyph looks further than itself
    return t;
}

SfntTable postScriptTable(const OtbLayout& l) {
    // Version 3: no glyph names.
    SfntTable t("post");
    t.u32(0x00030000);
    t.u32(0);                          // italicAngle
    t.i16(units(-1)), t.i16(units(1)); // underline: the pixel row below the baseline
    t.u32(l.fixedPitch ? 1 : 0);
    t.zeros(16); // memory needs of PostScript printers: unknown
    return t;
}

SfntTable namingTable(const OtbLayout& l) {
    constexpr int kWindows = 3, kUnicodeBmp = 1, kUsEnglish = 0x409;
    const std::pair<int, std::string> names[] = {
        {1, l.family}, {2, "Regular"},     {3, "zelkor-font: " + l.family},
        {4, l.family}, {5, "Version 1.0"}, {6, l.postScriptName},
    };
    constexpr int kHeaderSize = 6, kRecordSize = 12;
    const int count = int(std::size(names));
    SfntTable t("name"), strings("");
    t.u16(0), t.u16(count), t.u16(kHeaderSize + count * kRecordSize);
    for (const auto& [id, text] : names) {
        const auto at = strings.size();
        putUtf16(strings, text);
        t.u16(kWindows), t.u16(kUnicodeBmp), t.u16(kUsEnglish), t.u16(id);
        t.u16(int(strings.size() - at)), t.u16(int(at));
    }
    t.append(strings);
    return t;
}

SfntTable characterMapTable(const OtbLayout& l) {
    // Format 4 segments: runs of characters whose glyphs follow one another, and the closing
    // segment of U+FFFF that every format 4 map ends with.
    struct Segment {
        std::uint32_t first, last;
        int glyph;
    };
    std::vector<Segment> segments;
    for (const auto& [c, glyph] : l.characters) {
        if (c > 0xFFFE) break;
        if (!segments.empty() && c == segments.back().last + 1 &&
            glyph == segments.back().glyph + int(c - segments.back().first))
            segments.back().last = c;
        else
            segments.push_back({c, c, glyph});
    }
    segments.push_back({0xFFFF, 0xFFFF, 0});
    const int n = int(segments.size());
    const int searchRange = 2 * int(std::bit_floor(unsigned(n)));

    constexpr int kWindows = 3, kUnicodeBmp = 1, kUnicode = 0, kUnicode2Bmp = 3;
    constexpr int kHeaderSize = 4 + 2 * 8;
    SfntTable t("cmap");
    t.u16(0), t.u16(2);
    // Both encoding records name the one subtable that follows them.
    t.u16(kUnicode), t.u16(kUnicode2Bmp), t.u32(kHeaderSize);
    t.u16(kWindows), t.u16(kUnicodeBmp), t.u32(kHeaderSize);
    t.u16(4);
    t.u16(16 + 8 * n); // length
    t.u16(0);          // language
    t.u16(2 * n), t.u16(searchRange), t.u16(std::countr_zero(unsigned(searchRange / 2)));
    t.u16(2 * n - searchRange);
    for (const Segment& s : segments) t.u16(int(s.last));
    t.u16(0);
    for (const Segment& s : segments) t.u16(int(s.first));
    for (const Segment& s : segments) t.i16(s.glyph - int(s.first)); // idDelta, modulo 65536
    for (int i = 0; i < n; ++i) t.u16(0);                            // idRangeOffset
    return t;
}

} // namespace zk::font
