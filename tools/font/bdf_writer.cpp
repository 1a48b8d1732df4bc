/*
 * Builds the BDF text of a font in one string. A first pass over the glyphs finds the largest
 * bitmap width and height for the header; a second writes each glyph, with its rows from hexRow.
 * The hint properties take their names from the constants the reader compares with, so both sides
 * stay in step.
 */
#include "font/bdf_writer.h"

#include "font/bdf_properties.h"

#include <algorithm>
#include <cstdio>

namespace zk::font {

namespace {
std::string hexRow(const Bitmap& b, int y) {
    std::string row;
    // Rounded up to whole bytes, as BDF rows are: width 10 gives 2 bytes, or 4 digits.
    const int bytes = (b.width() + 7) / 8;
    for (int i = 0; i < bytes; ++i) {
        unsigned v = 0;
        // The leftmost pixel goes into the highest bit. Columns past the width read as blank
        // through at, which pads the last byte with zero bits.
        for (int bit = 0; bit < 8; ++bit)
            if (b.at(i * 8 + bit, y)) v |= 0x80u >> bit;
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", v);
        row += hex;
    }
    return row;
}
} // namespace

std::string formatBdf(const SourceFont& font) {
    int w = 0, h = 0;
    for (const auto& [enc, g] : font.glyphs) {
        w = std::max(w, g.bitmap.width());
        h = std::max(h, g.bitmap.height());
    }
    std::string out =
        "STARTFONT 2.1\nFONT " + font.name + "\nSIZE " + std::to_string(h) + " 75 75\n";
    out += "FONTBOUNDINGBOX " + std::to_string(w) + " " + std::to_string(h) + " 0 " +
           std::to_string(-font.descent) + "\n";
    std::string properties = "FONT_ASCENT " + std::to_string(font.ascent) + "\nFONT_DESCENT " +
                             std::to_string(font.descent) + "\nCOPYRIGHT \"" + font.copyright +
                             "\"\n";
    // Counts the three lines just written. STARTPROPERTIES states the number ahead of the lines,
    // so whatever adds a property must raise it too.
    int count = 3;
    // X11 takes the encodings as Unicode only when the font says so.
    if (font.unicode) {
        properties += "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n";
        count += 2;
    }
    auto hint = [&](std::string_view property, int value) {
        properties += std::string(property) + " " + std::to_string(value) + "\n";
        ++count;
    };
    const CellHints& hints = font.hints;
    if (hints.baseline) hint(kBaselineProperty, *hints.baseline);
    if (hints.trimPitch) hint(kTrimPitchProperty, *hints.trimPitch);
    if (hints.trimGap) hint(kTrimGapProperty, *hints.trimGap);
    if (hints.nulGlyph) hint(kNulGlyphProperty, 1);
    out += "STARTPROPERTIES " + std::to_string(count) + "\n" + properties + "ENDPROPERTIES\n";
    out += "CHARS " + std::to_string(font.glyphs.size()) + "\n";
    for (const auto& [enc, g] : font.glyphs) {
        out += "STARTCHAR C" + std::to_string(enc) + "\nENCODING " + std::to_string(enc) + "\n";
        // The advance in thousandths of the tallest bitmap's height: 8 with height 16 gives 500.
        // The max avoids a division by zero when no bitmap has rows.
        out += "SWIDTH " + std::to_string(g.advance * 1000 / std::max(h, 1)) + " 0\n";
        out += "DWIDTH " + std::to_string(g.advance) + " 0\n";
        out += "BBX " + std::to_string(g.bitmap.width()) + " " + std::to_string(g.bitmap.height()) +
               " " + std::to_string(g.xOffset) + " " + std::to_string(g.yOffset) + "\nBITMAP\n";
        for (int y = 0; y < g.bitmap.height(); ++y) out += hexRow(g.bitmap, y) + "\n";
        out += "ENDCHAR\n";
    }
    out += "ENDFONT\n";
    return out;
}

} // namespace zk::font
