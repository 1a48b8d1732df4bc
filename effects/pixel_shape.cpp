// The pixel-shape fonts: every pixel of a glyph becomes a small figure on a grid, and the
// figures of the last four look at the pixel's neighbours in the glyph matrix.
#include <bit>

#include "effects/effects.h"
#include "effects/frame.h"

namespace zk {

namespace {

using fx::GlyphSource;
using fx::Pen;

// Which scratch array a member fills with each row it reads.
enum class Scratch { BitRow, Matrix };

struct Rows {
    GlyphSource source;
    int first, last;
    Scratch scratch;
};

// Pixel (row r, column k) sits at (x + sx * k - lean * r, y + sy * r).
struct Grid {
    int sx, sy;
    int lean = 0;
};

struct Cell {
    int r, k;
    int xx, yy;
};

// The glyph matrix G(r, k), k from -1 to 8.
class Matrix {
  public:
    explicit Matrix(EffectScratch& s) : s_(s) {}
    bool set(int r, int k) const { return s_.glyph[std::size_t(r)][std::size_t(k + 1)] != 0; }

  private:
    EffectScratch& s_;
};

void fillScratch(EffectScratch& s, Scratch scratch, int r, std::uint8_t b) {
    for (int k = 0; k < 8; ++k) {
        if (scratch == Scratch::BitRow)
            s.bitRow[std::size_t(k)] = fx::pixelOf(b, k);
        else
            s.glyph[std::size_t(r)][std::size_t(k + 1)] = fx::pixelOf(b, k);
    }
}

// Which columns a member's figure is drawn for.
enum class Visit { SetPixels, EveryColumn };

// The frame of the family: each row of the range is read and stored whole in the scratch
// array before any of its figures is drawn; then the figure runs for the columns it is drawn
// for, left to right. A figure that draws nothing for a clear pixel is not run there.
template <class Figure>
void writePixels(EffectContext& c, const Rows& rows, const Grid& grid, Visit visit,
                 std::string_view message, std::int16_t& x, std::int16_t& y, std::int16_t xstep,
                 std::int16_t ystep, Pen pen, Figure&& figure) {
    if (message.empty()) return;
    fx::GlyphRows glyphs(c, rows.source);
    fx::forEachCharacter(message, x, y, xstep, ystep, pen, [&](std::uint8_t code) {
        for (int r = rows.first; r <= rows.last; ++r) {
            const std::uint8_t b = glyphs.row(code, r);
            fillScratch(c.scratch, rows.scratch, r, b);
            const int yy = y + grid.sy * r, x0 = x - grid.lean * r;
            // Column k at bit 7 - k.
            unsigned columns = visit == Visit::EveryColumn ? 0xFFu : b;
            while (columns != 0) {
                const int k = std::countl_zero(std::uint8_t(columns));
                columns &= ~(0x80u >> k);
                figure(Cell{r, k, x0 + grid.sx * k, yy});
            }
        }
    });
}

// Filled bands between neighbours, shared by the 8x16 and 8x14 block fonts.
void writeBlocks(EffectContext& c, GlyphSource source, int lastRow, std::string_view message,
                 std::int16_t& x, std::int16_t& y, std::int16_t xstep, std::int16_t ystep,
                 std::int16_t clr, std::int16_t sx, std::int16_t sy) {
    Basic& basic = c.engine.m.basic;
    const Matrix g(c.scratch);
    writePixels(c, {source, 1, lastRow, Scratch::Matrix}, {sx, sy}, Visit::SetPixels, message, x, y,
                xstep, ystep, Pen::Forward, [&](const Cell& p) {
                    const int r = p.r, k = p.k, xx = p.xx, yy = p.yy, yp = yy - sy;
                    if (g.set(r - 1, k)) basic.line(xx, yy, xx - sx, yp, clr, LineKind::FilledBox);
                    if (g.set(r - 1, k - 1))
                        for (int t = 0; t <= sx; ++t)
                            basic.segment(xx - t, yy, xx - sx - t, yp, clr);
                    if (g.set(r - 1, k + 1))
                        for (int t = 0; t <= sx; ++t)
                            basic.segment(xx - t, yy, xx + sx - t, yp, clr);
                    if (g.set(r, k - 1)) basic.segment(xx, yy, xx - 2 * sx, yy, clr);
                });
}

} // namespace

void BubbleFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                std::int16_t xstep, std::int16_t ystep, std::int16_t ringClr,
                std::int16_t fillClr) {
    Basic& basic = c.engine.m.basic;
    // Position 14 reads on into the first row of the next code's glyph.
    writePixels(c, {GlyphSource::Rom8x14, 1, 14, Scratch::BitRow}, {6, 6}, Visit::SetPixels,
                message, x, y, xstep, ystep, Pen::Forward, [&](const Cell& p) {
                    basic.circle(p.xx, p.yy, 3.0f, ringClr);
                    basic.paint(p.xx, p.yy, fillClr, ringClr);
                });
}

void LightsFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                std::int16_t xstep, std::int16_t ystep, std::int16_t clr1, std::int16_t clr2,
                std::int16_t clr3) {
    Basic& basic = c.engine.m.basic;
    writePixels(c, {GlyphSource::Current, 1, 15, Scratch::BitRow}, {3, 3, 1}, Visit::SetPixels,
                message, x, y, xstep, ystep, Pen::Rising, [&](const Cell& p) {
                    basic.pset(p.xx, p.yy, clr1);
                    basic.pset(p.xx + 1, p.yy, clr1);
                    basic.pset(p.xx, p.yy + 1, clr2);
                    basic.pset(p.xx, p.yy + 2, clr2);
                    basic.pset(p.xx + 1, p.yy + 1, clr3);
                    basic.pset(p.xx + 1, p.yy + 2, clr3);
                    basic.pset(p.xx + 1, p.yy + 3, clr3);
                });
}

void TitleBoxFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                  std::int16_t xstep, std::int16_t ystep, std::int16_t faceClr,
                  std::int16_t edgeClr) {
    Basic& basic = c.engine.m.basic;
    // The next row's faces cover the edge wherever the stroke goes on downward.
    writePixels(c, {GlyphSource::Current, 1, 15, Scratch::BitRow}, {3, 3}, Visit::SetPixels,
                message, x, y, xstep, ystep, Pen::Forward, [&](const Cell& p) {
                    basic.line(p.xx, p.yy, p.xx + 2, p.yy + 2, faceClr, LineKind::FilledBox);
                    basic.line(p.xx, p.yy + 3, p.xx + 2, p.yy + 4, edgeClr, LineKind::FilledBox);
                });
}

void SmoothFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    Basic& basic = c.engine.m.basic;
    const Matrix g(c.scratch);
    writePixels(c, {GlyphSource::Current, 1, 15, Scratch::Matrix}, {3, 3}, Visit::EveryColumn,
                message, x, y, xstep, ystep, Pen::Forward, [&](const Cell& p) {
                    const int r = p.r, k = p.k, xx = p.xx, yy = p.yy;
                    if (g.set(r, k)) {
                        basic.line(xx, yy, xx + 2, yy + 2, clr, LineKind::FilledBox);
                        // Fill the notch towards a diagonal neighbour above.
                        if (g.set(r - 1, k - 1)) {
                            basic.pset(xx + 1, yy - 1, clr);
                            basic.line(xx, yy - 2, xx, yy - 1, clr);
                        }
                        if (g.set(r - 1, k + 1)) {
                            basic.pset(xx + 2, yy - 2, clr);
                            basic.line(xx + 1, yy - 1, xx + 2, yy - 1, clr);
                        }
                        return;
                    }
                    // Round the inner corners of a stroke that turns here.
                    if (g.set(r, k - 1) && g.set(r - 1, k)) {
                        basic.line(xx, yy, xx + 1, yy, clr);
                        basic.pset(xx, yy + 1, clr);
                    }
                    if (g.set(r - 1, k) && g.set(r, k + 1)) {
                        basic.line(xx + 2, yy, xx + 2, yy + 1, clr);
                        basic.pset(xx + 1, yy, clr);
                    }
                });
}

void ErectorFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                 std::int16_t xstep, std::int16_t ystep, std::int16_t nodeClr,
                 std::int16_t diagonalClr, std::int16_t xscale, std::int16_t yscale) {
    Basic& basic = c.engine.m.basic;
    const Matrix g(c.scratch);
    const int sx = xscale, sy = yscale;
    // Joins go left, up, up-left and up-right only, so each pair of pixels is joined once.
    writePixels(c, {GlyphSource::Current, 1, 15, Scratch::Matrix}, {sx, sy}, Visit::SetPixels,
                message, x, y, xstep, ystep, Pen::Forward, [&](const Cell& p) {
                    const int r = p.r, k = p.k, xx = p.xx, yy = p.yy, yp = yy - sy;
                    basic.pset(xx, yy, nodeClr);
                    if (g.set(r, k - 1)) basic.segment(xx, yy, xx - sx, yy, nodeClr);
                    if (g.set(r - 1, k)) basic.segment(xx, yy, xx, yp, nodeClr);
                    if (g.set(r - 1, k - 1)) basic.segment(xx, yy, xx - sx, yp, diagonalClr);
                    if (g.set(r - 1, k + 1)) basic.segment(xx, yy, xx + sx, yp, diagonalClr);
                });
}

void BlockFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
               std::int16_t xstep, std::int16_t ystep, std::int16_t clr, std::int16_t xscale,
               std::int16_t yscale) {
    writeBlocks(c, GlyphSource::Current, 15, message, x, y, xstep, ystep, clr, xscale, yscale);
}

void BlockFont14(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                 std::int16_t xstep, std::int16_t ystep, std::int16_t clr, std::int16_t xscale,
                 std::int16_t yscale) {
    writeBlocks(c, GlyphSource::Rom8x14, 12, message, x, y, xstep, ystep, clr, xscale, yscale);
}

} // namespace zk
