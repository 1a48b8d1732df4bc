/*
 * Turns a cell font into two forms for use elsewhere: a source font keyed by Unicode character,
 * and the bytes of a PSF2 file. Both take their characters from the same code page table. They
 * differ on code 0, whose glyph is kept under U+0000 in the first but has no character in the
 * second.
 */
#include "font/font_export.h"

#include "font/cp437.h"
#include "font/trims.h"

namespace zk::font {

namespace {

void putLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// Writes at most three bytes, which covers characters up to U+FFFF: U+2588 becomes E2 96 88.
void putUtf8(std::vector<std::uint8_t>& out, std::uint32_t c) {
    if (c < 0x80) {
        out.push_back(std::uint8_t(c));
    } else if (c < 0x800) {
        out.push_back(std::uint8_t(0xC0 | c >> 6));
        out.push_back(std::uint8_t(0x80 | (c & 0x3F)));
    } else {
        out.push_back(std::uint8_t(0xE0 | c >> 12));
        out.push_back(std::uint8_t(0x80 | (c >> 6 & 0x3F)));
        out.push_back(std::uint8_t(0x80 | (c & 0x3F)));
    }
}

constexpr std::uint32_t kPsf2Magic = 0x864AB572;
constexpr std::uint32_t kPsf2HasUnicodeTable = 1;
constexpr std::uint32_t kPsf2HeaderSize = 32;
constexpr std::uint8_t kPsf2EndOfGlyph = 0xFF;

} // namespace

int cellDescent(const CellFont& font) {
    return font.height / 4;
}

SourceFont exportedFont(const CellFont& font, const std::string& name) {
    SourceFont out;
    const int h = font.height, w = font.width;
    // XLFD gives point size and average width in tenths, so an 8x16 font gets `16-160-75-75-c-80`.
    out.name = "-zelkor-" + name + "-medium-r-normal--" + std::to_string(h) + "-" +
               std::to_string(h * 10) + "-75-75-c-" + std::to_string(w * 10) + "-iso10646-1";
    out.unicode = true;
    out.descent = cellDescent(font);
    out.ascent = h - out.descent;
    out.hints.baseline = out.ascent;
    out.hints.nulGlyph = true;
    if (const auto target = font.width == 16 ? findTrimTarget(font) : std::nullopt) {
        out.hints.trimPitch = target->pitch;
        out.hints.trimGap = target->gap;
    }
    const auto& unicode = cp437ToUnicode();
    // An offset of -descent puts the bottom of the cell below the baseline, by 4 rows of 16 or 6
    // of 24. The characters must be distinct, since a repeated one would replace the earlier
    // glyph.
    for (std::size_t code = 0; code < font.glyphs.size(); ++code)
        out.glyphs[unicode[code]] = {font.glyphs[code], 0, -out.descent, w};
    return out;
}

std::vector<std::uint8_t> encodePsf2(const CellFont& font) {
    // Rounds up to whole bytes, as PSF2 pads each row.
    const auto rowBytes = std::uint32_t((font.width + 7) / 8);
    std::vector<std::uint8_t> out;
    // The order is fixed by the format, and the eight 32-bit fields add up to kPsf2HeaderSize.
    for (std::uint32_t v :
         {kPsf2Magic, 0u, kPsf2HeaderSize, kPsf2HasUnicodeTable, std::uint32_t(font.glyphs.size()),
          rowBytes * std::uint32_t(font.height), std::uint32_t(font.height),
          std::uint32_t(font.width)})
        putLe32(out, v);
    for (const Bitmap& g : font.glyphs)
        for (int y = 0; y < font.height; ++y)
            for (std::uint32_t byte = 0; byte < rowBytes; ++byte) {
                std::uint8_t bits = 0;
                for (int bit = 0; bit < 8; ++bit)
                    if (g.at(int(byte) * 8 + bit, y)) bits |= std::uint8_t(0x80 >> bit);
                out.push_back(bits);
            }
    // Code 0 stands for no character, so its glyph is reached by none.
    const auto& unicode = cp437ToUnicode();
    for (std::size_t code = 0; code < font.glyphs.size(); ++code) {
        if (unicode[code] != 0) putUtf8(out, unicode[code]);
        // Written for code 0 too, because table entries are matched to glyphs by position. FFh
        // never occurs in UTF-8, so it can't be mistaken for part of a character.
        out.push_back(kPsf2EndOfGlyph);
    }
    return out;
}

} // namespace zk::font
