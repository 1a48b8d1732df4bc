/*
 * Turns the text of a BDF font into a SourceFont in one forward pass over its lines. Parser::run
 * takes the font-wide lines and hands over to readChar at each STARTCHAR, which calls readBitmap
 * for the rows after BITMAP. They share one cursor, moved by nextLine, so a caller carries on
 * right after the last line its helper consumed. The first error ends the parse: fail records the
 * message with the current line number, and its false travels up to run, which then returns no
 * font.
 */
#include "font/bdf_reader.h"

#include "font/bdf_properties.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace zk::font {

namespace {

// Splits a line into blank-separated words.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const auto start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// True only when the whole text is one decimal number that fits an int: "-12" passes, while "12x",
// "+12" and empty text do not.
bool toInt(std::string_view s, int& value) {
    const auto* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool inRange(int value) {
    return value >= -kLargestCoordinate && value <= kLargestCoordinate;
}

std::string outOfRange(const std::string& what) {
    return what + " outside -" + std::to_string(kLargestCoordinate) + ".." +
           std::to_string(kLargestCoordinate);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Text after the keyword, quotes removed: the value of a string property.
std::string propertyText(std::string_view line, std::size_t keywordLength) {
    auto value = line.substr(std::min(keywordLength, line.size()));
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    // A lone quote is both front and back; without the size test the length would wrap below zero.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// Holds views into the caller's text and no copy of it, so that text must outlive the parser.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<SourceFont> run(std::string& error) {
        if (!nextLine() || !line_.starts_with("STARTFONT")) {
            fail(error, "not a BDF file");
            return std::nullopt;
        }
        SourceFont font;
        // Once this is true, a later FONTBOUNDINGBOX no longer overrides the ascent and descent.
        bool sawAscent = false;
        while (nextLine()) {
            const auto w = words(line_);
            if (w.empty()) continue;
            if (w[0] == "STARTCHAR") {
                if (!readChar(font, error)) return std::nullopt;
            } else if (w[0] == "ENDFONT") {
                // The only way to a result: text after ENDFONT is not read, and text that runs out
                // before it is an error.
                return font;
            } else if (!readProperty(w, font, sawAscent, error)) {
                return std::nullopt;
            }
        }
        fail(error, "missing ENDFONT");
        return std::nullopt;
    }

  private:
    // A font-wide line outside the glyphs; false for a value out of range.
    bool readProperty(const std::vector<std::string_view>& w, SourceFont& font, bool& sawAscent,
                      std::string& error) {
        if (w[0] == "FONT") {
            font.name = propertyText(line_, 4);
        } else if (w[0] == "COPYRIGHT") {
            font.copyright = propertyText(line_, 9);
        } else if (w[0] == "FONT_ASCENT" && w.size() > 1) {
            sawAscent = toInt(w[1], font.ascent);
            if (sawAscent && !inRange(font.ascent)) return fail(error, outOfRange("FONT_ASCENT"));
        } else if (w[0] == "FONT_DESCENT" && w.size() > 1) {
            if (toInt(w[1], font.descent) && !inRange(font.descent))
                return fail(error, outOfRange("FONT_DESCENT"));
        } else if (w[0] == "CHARSET_REGISTRY" && w.size() > 1) {
            font.unicode = w[1] == "\"ISO10646\"" || w[1] == "ISO10646";
        } else if (w[0].starts_with("ZELKOR_") && w.size() > 1) {
            if (!readHint(w, font.hints, error)) return false;
        } else if (w[0] == "FONTBOUNDINGBOX" && w.size() == 5 && !sawAscent) {
            int h = 0, yoff = 0;
            if (toInt(w[2], h) && toInt(w[4], yoff)) {
                if (!inRange(h) || !inRange(yoff))
                    return fail(error, outOfRange("FONTBOUNDINGBOX"));
                // The box's height and bottom offset serve as metrics until FONT_ASCENT gives its
                // own: height 16 with offset -4 makes ascent 12 and descent 4.
                font.ascent = h + yoff;
                font.descent = -yoff;
            }
        }
        // Keywords not handled above end up here and are ignored, so the counts on STARTPROPERTIES
        // and CHARS lines are not compared with what follows them.
        return true;
    }

    bool nextLine() {
        if (pos_ >= text_.size()) return false;
        auto end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line_ = text_.substr(pos_, end - pos_);
        // words splits at blanks and tabs only, so the CR of a CR LF ending would stick to the
        // last word and spoil its comparison or number.
        if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
        // Steps over the newline. After a last line without one this lands one past the size,
        // which is why the test at the top is >= and not ==.
        pos_ = end + 1;
        ++lineNumber_;
        return true;
    }

    // Returns false so that callers can record the message and give up in a single return
    // statement.
    bool fail(std::string& error, const std::string& why) const {
        error = "line " + std::to_string(lineNumber_) + ": " + why;
        return false;
    }

    // A CellHints property; unknown ones are left alone, as for any other property.
    bool readHint(const std::vector<std::string_view>& w, CellHints& hints,
                  std::string& error) const {
        auto number = [&](int min, int max, std::optional<int>& out) {
            int v = 0;
            if (!toInt(w[1], v) || v < min || v > max)
                return fail(error, std::string(w[0]) + " must be " + std::to_string(min) + " to " +
                                       std::to_string(max));
            // Reached only by a value in range, so a hint the file does not give stays an empty
            // optional.
            out = v;
            return true;
        };
        if (w[0] == kBaselineProperty) return number(0, kLargestBaseline, hints.baseline);
        if (w[0] == kTrimPitchProperty) return number(1, kLargestTrimPitch, hints.trimPitch);
        if (w[0] == kTrimGapProperty)
            return number(-kLargestTrimGap, kLargestTrimGap, hints.trimGap);
        // Any value other than 1 clears the flag without an error, unlike the numeric hints.
        if (w[0] == kNulGlyphProperty) hints.nulGlyph = w[1] == "1";
        return true;
    }

    // Consumes the lines after STARTCHAR up to and including ENDCHAR. BBX has to precede BITMAP
    // because it says how many rows follow and how wide they are.
    bool readChar(SourceFont& font, std::string& error) {
        // Stays -1 when there is no ENCODING line, and the glyph is then dropped at ENDCHAR.
        int encoding = -1;
        SourceGlyph glyph;
        bool sawBbx = false;
        int bw = 0, bh = 0;
        while (nextLine()) {
            const auto w = words(line_);
            if (w.empty()) continue;
            if (w[0] == "ENCODING" && w.size() > 1) {
                if (!toInt(w[1], encoding)) return fail(error, "bad ENCODING");
            } else if (w[0] == "DWIDTH" && w.size() > 1) {
                if (!toInt(w[1], glyph.advance)) return fail(error, "bad DWIDTH");
                if (!inRange(glyph.advance)) return fail(error, outOfRange("DWIDTH"));
            } else if (w[0] == "BBX" && w.size() == 5) {
                if (!toInt(w[1], bw) || !toInt(w[2], bh) || !toInt(w[3], glyph.xOffset) ||
                    !toInt(w[4], glyph.yOffset) || bw < 0 || bh < 0)
                    return fail(error, "bad BBX");
                // The size is bounded before BITMAP allocates width times height bytes from it.
                if (bw > kLargestGlyphBox || bh > kLargestGlyphBox)
                    return fail(error,
                                "BBX larger than " + std::to_string(kLargestGlyphBox) + " pixels");
                if (!inRange(glyph.xOffset) || !inRange(glyph.yOffset))
                    return fail(error, outOfRange("BBX offset"));
                sawBbx = true;
            } else if (w[0] == "BITMAP") {
                if (!sawBbx) return fail(error, "BITMAP before BBX");
                // Made only here, so storage follows the rows the file really holds.
                glyph.bitmap = Bitmap(bw, bh);
                if (!readBitmap(glyph.bitmap, error)) return false;
            } else if (w[0] == "ENDCHAR") {
                // A later glyph with the same encoding replaces the earlier one.
                if (encoding >= 0) font.glyphs[std::uint32_t(encoding)] = std::move(glyph);
                return true;
            }
        }
        return fail(error, "missing ENDCHAR");
    }

    // Takes exactly one line for each row, so a blank line inside the bitmap is an error, although
    // blank lines between keywords are skipped.
    bool readBitmap(Bitmap& bitmap, std::string& error) {
        for (int y = 0; y < bitmap.height(); ++y) {
            if (!nextLine()) return fail(error, "bitmap cut short");
            const auto hex = words(line_);
            // A row may have more digits than the width needs, since BDF pads rows to whole bytes:
            // width 10 needs at least 3 digits and normally comes with 4.
            if (hex.size() != 1 || int(hex[0].size()) * 4 < bitmap.width() ||
                std::any_of(hex[0].begin(), hex[0].end(), [](char c) { return hexDigit(c) < 0; }))
                return fail(error, "bad bitmap row");
            for (int x = 0; x < bitmap.width(); ++x) {
                // Each digit holds four pixels, the leftmost in its highest bit: x = 5 is found in
                // digit 1, at bit 3 - 1 = 2.
                const int digit = hexDigit(hex[0][std::size_t(x / 4)]);
                if (digit < 0) return fail(error, "bad bitmap row");
                bitmap.set(x, y, (digit >> (3 - x % 4)) & 1);
            }
        }
        return true;
    }

    std::string_view text_;
    std::string_view line_;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;
};

} // namespace

std::optional<SourceFont> parseBdf(std::string_view text, std::string& error) {
    return Parser(text).run(error);
}

} // namespace zk::font
