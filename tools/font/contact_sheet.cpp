/*
 * Renders a font into a palette-indexed image: a labelled grid of its glyphs with sample text
 * below. All sizes are worked out first, because the canvas is allocated once at its final size;
 * then the labels, cells and sample are drawn and the pixels are moved out into the result. Glyphs
 * and labels alike are painted through the canvas's one clipped rectangle fill.
 */
#include "font/contact_sheet.h"

#include "zk/rom_sets.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace zk::font {

namespace {

// These values index the palette set at the end of renderContactSheet, so the two must keep the
// same order.
enum Colour : std::uint8_t { Paper, Ink, Cell, Rule, Trim };

constexpr int kGap = 2;        // between cells, in sheet pixels
constexpr int kLabelLeft = 24; // room for the row labels
constexpr int kLabelTop = 14;
constexpr int kSamplePitchExtra = 4; // proportional sample pitch: the cell width plus this,
                                     // the pitch the demo draws most 16x24 text with

class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * std::size_t(h), Paper) {}
    // Paints from (x0, y0) up to but not including (x1, y1), clipped to the canvas; an empty or
    // reversed rectangle paints nothing.
    void fill(int x0, int y0, int x1, int y1, std::uint8_t c) {
        for (int y = std::max(y0, 0); y < std::min(y1, h_); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w_); ++x) px_[index(x, y)] = c;
    }
    void glyph(const Bitmap& g, int x0, int y0, int scale) {
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x)
                if (g.at(x, y))
                    fill(x0 + x * scale, y0 + y * scale, x0 + (x + 1) * scale, y0 + (y + 1) * scale,
                         Ink);
    }
    // Labels in the adapter's own 8x8 set.
    void label(std::string_view text, int x0, int y0) {
        const auto rom = zk::rom::set8x8();
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto code = std::size_t(static_cast<unsigned char>(text[i]));
            for (int y = 0; y < 8; ++y) {
                // The set holds eight bytes per character, one per row, with the leftmost pixel in
                // the top bit.
                const auto bits = rom[code * 8 + std::size_t(y)];
                for (int x = 0; x < 8; ++x)
                    if ((bits >> (7 - x)) & 1)
                        fill(x0 + int(i) * 8 + x, y0 + y, x0 + int(i) * 8 + x + 1, y0 + y + 1,
                             Rule);
            }
        }
    }
    // Must be the last call: w_ and h_ keep their values, so a later fill would index an emptied
    // vector.
    std::vector<std::uint8_t> take() { return std::move(px_); }

  private:
    std::size_t index(int x, int y) const {
        return std::size_t(y) * std::size_t(w_) + std::size_t(x);
    }
    int w_, h_;
    std::vector<std::uint8_t> px_;
};

char hexDigit(int v) {
    return "0123456789ABCDEF"[v & 15];
}

// Word-wraps `text` into lines of at most `columns` characters.
std::vector<std::string> wrap(std::string_view text, int columns) {
    // Starting with one empty line keeps back() valid from the first word on.
    std::vector<std::string> lines(1);
    std::size_t i = 0;
    while (i < text.size()) {
        auto end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        const auto word = text.substr(i, end - i);
        // The 1 counts the joining space: with 10 columns, a 5-letter word after 5 characters
        // needs 11 and starts a new line. A word longer than a line is not broken.
        if (!lines.back().empty() && int(lines.back().size() + 1 + word.size()) > columns)
            lines.emplace_back();
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += word;
        i = end + 1;
    }
    return lines;
}

const std::string_view kSample =
    "ZELKOR 4.5 - The quick brown fox jumps over the lazy dog. 0123456789 (ABC) [xyz] @#$%&*!?";

} // namespace

SheetImage renderContactSheet(const CellFont& font, int scale) {
    const bool big = font.width == 16;
    const int cellW = font.width * scale, cellH = font.height * scale;
    // The 2 extra rows under a 16x24 cell hold its trim mark; at scale 2 the rows of cells are 48
    // + 2 + 2 = 52 pixels apart.
    const int pitchX = cellW + kGap, pitchY = cellH + kGap + (big ? 2 : 0);
    const int gridW = kLabelLeft + 16 * pitchX + kGap, gridH = kLabelTop + 16 * pitchY + kGap;

    const int sampleScale = std::max(1, scale - 1);
    const int fixedPitch = font.width * sampleScale;
    const int propPitch = (font.width + kSamplePitchExtra) * sampleScale;
    // An 8x16 font at scale 3 has a 442-pixel grid and a sample pitch of 16, so (442 - 4) / 16
    // gives 27 columns. The proportional sample reuses these line breaks.
    const auto lines = wrap(kSample, (gridW - 2 * kGap) / fixedPitch);
    const int lineH = (font.height + 2) * sampleScale;
    const int blocks = big ? 2 : 1;
    // Has to match what drawSample advances: one lineH for each line, then 8 below the block.
    const int height = gridH + 6 + blocks * (int(lines.size()) * lineH + 8);

    Canvas canvas(gridW, height);
    for (int i = 0; i < 16; ++i) {
        canvas.label(std::string(1, hexDigit(i)), kLabelLeft + i * pitchX + (cellW - 8) / 2, 3);
        // The braces make a two-character string such as `4_`; parentheses would take the digit as
        // a repeat count.
        canvas.label(std::string{hexDigit(i), '_'}, 4, kLabelTop + i * pitchY + (cellH - 8) / 2);
    }
    for (int c = 0; c < 256; ++c) {
        const int x = kLabelLeft + kGap + (c % 16) * pitchX,
                  y = kLabelTop + kGap + (c / 16) * pitchY;
        canvas.fill(x, y, x + cellW, y + cellH, Cell);
        canvas.glyph(font.glyphs[std::size_t(c)], x, y, scale);
        if (!big) continue;
        // The mark spans what is left of the cell after taking the trim off both sides: a trim of
        // 3 at scale 2 leaves 32 - 12 = 20 pixels.
        const int t = font.trims[std::size_t(c)] * scale;
        canvas.fill(x + t, y + cellH, x + cellW - t, y + cellH + 2, Trim);
    }

    int y = gridH + 6;
    // Captures `y` by reference, so a second sample starts below the first.
    auto drawSample = [&](bool proportional) {
        for (const auto& line : lines) {
            int x = kGap;
            for (std::size_t i = 0; i < line.size(); ++i) {
                const auto c = std::size_t(static_cast<unsigned char>(line[i]));
                canvas.glyph(font.glyphs[c], x, y, sampleScale);
                if (!proportional) {
                    x += fixedPitch;
                    continue;
                }
                const auto next =
                    i + 1 < line.size() ? std::size_t(static_cast<unsigned char>(line[i + 1])) : 0;
                // Both neighbours' trims shorten the step between them: at sample scale 1, trims
                // of 2 and 3 give 20 - 5 = 15 pixels.
                const int trim = font.trims[c] + (i + 1 < line.size() ? font.trims[next] : 0);
                x += propPitch - trim * sampleScale;
            }
            y += lineH;
        }
        y += 8;
    };
    drawSample(false);
    if (big) drawSample(true);

    SheetImage sheet;
    sheet.width = gridW;
    sheet.height = height;
    sheet.pixels = canvas.take();
    sheet.palette = {{255, 255, 255}, {0, 0, 0}, {214, 220, 228}, {110, 110, 120}, {220, 40, 40}};
    return sheet;
}

} // namespace zk::font
