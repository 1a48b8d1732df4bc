/*
 * Works out the measurements that the OpenType table builders share. Names and vertical metrics
 * come first, then one glyph per code behind a blank glyph 0, then the extremes over those glyphs,
 * and last the sorted character list.
 */
#include "font/otb_layout.h"

#include "font/cp437.h"
#include "font/font_export.h"
#include "font/trims.h"

#include <algorithm>

namespace zk::font {

namespace {

// Rows of ink above the baseline in the glyph of `code`, or `fallback` if it has none.
int heightAbove(const CellFont& font, int ascent, char code, int fallback) {
    const auto box = font.glyphs[std::size_t(std::uint8_t(code))].inkBox();
    // Ink lying wholly below the baseline counts as none, so the result is positive or the
    // fallback.
    return box && box->top < ascent ? ascent - box->top : fallback;
}

// PostScript names are printable ASCII without brackets, braces, slashes, percent signs or
// blanks, 63 characters at most.
std::string postScriptName(const std::string& family) {
    std::string out;
    for (char c : family) {
        // Blanks become hyphens before the filter, which would otherwise drop them and run the
        // words together.
        if (c == ' ') c = '-';
        if (c > ' ' && c < 127 && std::string_view("[](){}<>/%").find(c) == std::string::npos)
            out += c;
    }
    return out.substr(0, 63);
}

} // namespace

OtbLayout otbLayout(const CellFont& font, const std::string& name) {
    OtbLayout l;
    l.family = "Zelkor " + name;
    l.postScriptName = postScriptName(l.family);
    l.width = font.width;
    l.height = font.height;
    l.descent = cellDescent(font);
    l.ascent = font.height - l.descent;
    l.xHeight = heightAbove(font, l.ascent, 'x', l.ascent / 2);
    l.capHeight = heightAbove(font, l.ascent, 'H', l.ascent);
    l.fixedPitch = font.width != 16;
    const int pitch = findTrimTarget(font).value_or(TrimTarget{}).pitch;

    l.glyphs.push_back({Bitmap(font.width, font.height), 0, font.width});
    for (std::size_t code = 0; code < font.glyphs.size(); ++code) {
        OtbGlyph g{font.glyphs[code], 0, font.width};
        // At pitch 20 a trim of 3 gives bearing -3 and advance 20 - 6 = 14. The upper bound of
        // half the pitch keeps the advance from going negative.
        if (!l.fixedPitch) {
            // Bounded so that the metrics fit their bytes whatever a file holds.
            const int trim = std::clamp(int(font.trims[code]), -64, pitch / 2);
            g.bearingX = -trim;
            g.advance = pitch - 2 * trim;
        }
        l.glyphs.push_back(std::move(g));
    }
    auto right = [&](const OtbGlyph& g) { return g.bearingX + font.width; };
    // Seeds the extremes with a real glyph, as zeros could outlast the true values. The reference
    // holds because no glyph is added after this point.
    const OtbGlyph& notdef = l.glyphs.front();
    l.minBearingX = notdef.bearingX;
    l.maxRight = right(notdef);
    l.minRightBearing = notdef.advance - right(notdef);
    l.maxAdvance = notdef.advance;
    for (const OtbGlyph& g : l.glyphs) {
        l.minBearingX = std::min(l.minBearingX, g.bearingX);
        l.maxRight = std::max(l.maxRight, right(g));
        l.minRightBearing = std::min(l.minRightBearing, g.advance - right(g));
        l.maxAdvance = std::max(l.maxAdvance, g.advance);
    }
    const auto& unicode = cp437ToUnicode();
    for (std::size_t code = 0; code < unicode.size(); ++code)
        l.characters.emplace_back(unicode[code], int(code) + 1);
    // The table builders rely on this order: the character map joins neighbouring characters into
    // runs, and the OS/2 table takes the first and last entries as its range.
    std::sort(l.characters.begin(), l.characters.end());
    return l;
}

} // namespace zk::font
