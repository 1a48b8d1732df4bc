/*
 * Reads PSF console fonts of both versions into a SourceFont. The two header forms are reduced to
 * one Layout, which is checked against sane sizes and the file length before any pixel is read. If
 * there is a Unicode table behind the glyphs it decides the keys under which they are stored;
 * otherwise the glyph's index is its key.
 */
#include "font/psf_reader.h"

#include <vector>

namespace zk::font {

namespace {

constexpr std::uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr std::uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t kPsf1Has512 = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint8_t kPsf1HasSequences = 0x04;
constexpr std::uint32_t kPsf2HasTable = 0x01;

// Does no bounds check: the caller must know that four bytes are there.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

struct Layout {
    std::size_t glyphsAt = 0;
    std::uint32_t count = 0;
    std::uint32_t bytesPerGlyph = 0;
    int width = 0;
    int height = 0;
    bool hasTable = false;
};

// Decodes one UTF-8 sequence at `at`; returns 0 and leaves `at` past the bad byte on error.
std::uint32_t utf8(std::span<const std::uint8_t> b, std::size_t& at) {
    const std::uint8_t lead = b[at++];
    int extra = lead < 0x80         ? 0
                : (lead >> 5) == 6  ? 1
                : (lead >> 4) == 14 ? 2
                : (lead >> 3) == 30 ? 3
                                    : -1;
    if (extra < 0) return 0;
    // The shifted mask strips the length bits of the lead byte. For C3 A9, extra is 1 and the mask
    // 0x1F, leaving 3; then 3 << 6 | 0x29 gives 0xE9.
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (; extra > 0; --extra) {
        // The byte that fails to continue is not consumed, so an 0xFF that cuts a sequence short
        // still ends the glyph's entry.
        if (at >= b.size() || (b[at] & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (b[at++] & 0x3Fu);
    }
    return cp;
}

// The Unicode table: for each glyph, the code points it serves.
std::vector<std::vector<std::uint32_t>> readTable(std::span<const std::uint8_t> b, std::size_t at,
                                                  std::uint32_t count, bool wide) {
    // Sized for all glyphs up front, so a table that ends early just leaves the remaining entries
    // empty.
    std::vector<std::vector<std::uint32_t>> table(count);
    for (std::uint32_t g = 0; g < count && at < b.size(); ++g) {
        // Once set it holds to the end of the glyph's entry, since the single code points come
        // before the first sequence.
        bool inSequence = false;
        while (at < b.size()) {
            std::uint32_t value = 0;
            if (wide) {
                if (at + 1 >= b.size()) return table;
                value = std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8;
                at += 2;
                if (value == 0xFFFF) break;
                if (value == 0xFFFE) {
                    inSequence = true;
                    continue;
                }
            } else {
                // 0xFF and 0xFE never occur in UTF-8, so they can be tested as markers before
                // decoding.
                if (b[at] == 0xFF) {
                    ++at;
                    break;
                }
                if (b[at] == 0xFE) {
                    ++at;
                    inSequence = true;
                    continue;
                }
                value = utf8(b, at);
            }
            // A sequence (a base with combining marks) names no single code point.
            if (!inSequence) table[g].push_back(value);
        }
    }
    return table;
}

} // namespace

// Looks at the magic bytes alone; parsePsf can still refuse a file that passes here.
bool isPsf(std::span<const std::uint8_t> b) {
    return (b.size() >= 2 && b[0] == kPsf1Magic[0] && b[1] == kPsf1Magic[1]) ||
           (b.size() >= 4 && le32(b, 0) == le32(kPsf2Magic, 0));
}

std::optional<SourceFont> parsePsf(std::span<const std::uint8_t> b, std::string& error) {
    Layout l;
    bool wideTable = false;
    if (b.size() >= 4 && b[0] == kPsf1Magic[0] && b[1] == kPsf1Magic[1]) {
        l.glyphsAt = 4;
        l.count = (b[2] & kPsf1Has512) ? 512 : 256;
        l.height = b[3];
        l.width = 8;
        // Rows are 8 pixels wide and take one byte each, so the height is also the glyph's size in
        // bytes.
        l.bytesPerGlyph = b[3];
        l.hasTable = (b[2] & (kPsf1HasTable | kPsf1HasSequences)) != 0;
        wideTable = true;
    } else if (b.size() >= 32 && le32(b, 0) == le32(kPsf2Magic, 0)) {
        // The glyphs start where the header says, which allows for headers longer than the 32
        // bytes read here.
        l.glyphsAt = le32(b, 8);
        l.hasTable = (le32(b, 12) & kPsf2HasTable) != 0;
        l.count = le32(b, 16);
        l.bytesPerGlyph = le32(b, 20);
        // A value of 2^31 or more turns negative here and is refused by the check for sizes of
        // zero or less.
        l.height = int(le32(b, 24));
        l.width = int(le32(b, 28));
    } else {
        error = "not a PSF file";
        return std::nullopt;
    }
    const std::uint32_t rowBytes = (std::uint32_t(l.width) + 7) / 8;
    // Comes before the size check below, so that the product of row bytes and height is formed
    // from bounded numbers.
    if (l.width > kLargestGlyphBox || l.height > kLargestGlyphBox) {
        error = "PSF glyphs larger than " + std::to_string(kLargestGlyphBox) + " pixels";
        return std::nullopt;
    }
    // Rows are padded to whole bytes: 12 pixels take (12 + 7) / 8 = 2, so 24 rows need at least 48
    // bytes. A larger glyph size is accepted, and the extra bytes are skipped.
    if (l.width <= 0 || l.height <= 0 || l.count == 0 || l.count > 65536 ||
        l.bytesPerGlyph < rowBytes * std::uint32_t(l.height)) {
        error = "bad PSF header";
        return std::nullopt;
    }
    // Widened before multiplying, as count times glyph size can exceed 32 bits.
    const std::size_t glyphsEnd = l.glyphsAt + std::size_t(l.count) * l.bytesPerGlyph;
    if (glyphsEnd > b.size()) {
        error = "PSF glyph data cut short";
        return std::nullopt;
    }

    SourceFont font;
    // The header fields read here give no baseline, so a quarter of the height is taken as
    // descent: 16 rows split into 12 above and 4 below.
    font.descent = l.height / 4;
    font.ascent = l.height - font.descent;
    font.unicode = l.hasTable;
    const auto table = l.hasTable ? readTable(b, glyphsEnd, l.count, wideTable)
                                  : std::vector<std::vector<std::uint32_t>>{};
    for (std::uint32_t g = 0; g < l.count; ++g) {
        SourceGlyph glyph;
        glyph.bitmap = Bitmap(l.width, l.height);
        glyph.yOffset = -font.descent;
        glyph.advance = l.width;
        const std::size_t base = l.glyphsAt + std::size_t(g) * l.bytesPerGlyph;
        for (int y = 0; y < l.height; ++y)
            for (int x = 0; x < l.width; ++x) {
                const auto byte = b[base + std::size_t(y) * rowBytes + std::size_t(x / 8)];
                // The top bit of each byte is its leftmost pixel.
                glyph.bitmap.set(x, y, (byte >> (7 - x % 8)) & 1);
            }
        // With a table, a glyph is stored under each code point listed for it, and the first glyph
        // to claim a code point keeps it. A glyph with no code points is left out.
        if (!l.hasTable) {
            font.glyphs[g] = std::move(glyph);
            continue;
        }
        // The copies share the glyph's pixels.
        for (auto cp : table[g]) font.glyphs.try_emplace(cp, glyph);
    }
    return font;
}

} // namespace zk::font
