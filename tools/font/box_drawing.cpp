#include "font/box_drawing.h"

#include <vector>

#include <algorithm>
#include <array>

namespace zk::font {

namespace {

enum Line : int { None = 0, Single = 1, Double = 2 };

struct Arms {
    int up, down, left, right;
};

// Codes 179-218 by the lines that leave the cell centre upwards, downwards, left and right.
constexpr std::array<Arms, 40> kArms = {{
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},
    {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},
    {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1},
    {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},
    {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},
    {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},
}};

// Where the strokes lie across one axis of the cell: a single line, and the two lines of a
// double one with their gap (the gap is as wide as a line, as in the ROM sets).
struct Track {
    int singleFrom, singleTo; // [from, to)
    int bandFrom, bandTo;     // both lines of a double and the gap between them
    int gapFrom, gapTo;

    static Track across(int size) {
        const int t = std::max(1, size / 8);
        const int s = (size - t) / 2;
        return {s, s + t, s - t, s + 2 * t, s, s + t};
    }
};

class Painter {
  public:
    explicit Painter(Bitmap& b) : b_(b) {}
    void fill(int x0, int y0, int x1, int y1, bool ink = true) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) b_.set(x, y, ink);
    }

  private:
    Bitmap& b_;
};

// Extent of an arm along its own axis, from the cell edge to where it meets the crossing
// strokes. A double arm's band spans the crossing and its gap opens into the crossing's gap.
// A single arm stops at the near line of a double crossing that runs on through the cell,
// and reaches its far line where the crossing only turns a corner.
struct Reach {
    int band, gap, single;
};

struct Crossing {
    int style;
    bool through; // it leaves the cell on both sides
};

Reach reachFromStart(Crossing c, const Track& t) { // arm from here to the far edge
    if (c.style == Double) return {t.bandFrom, t.gapFrom, c.through ? t.gapTo : t.bandFrom};
    if (c.style == Single) return {t.singleFrom, t.singleFrom, t.singleFrom};
    return {0, 0, 0};
}

Reach reachToEnd(Crossing c, const Track& t, int size) { // arm from the near edge to here
    if (c.style == Double) return {t.bandTo, t.gapTo, c.through ? t.gapFrom : t.bandTo};
    if (c.style == Single) return {t.singleTo, t.singleTo, t.singleTo};
    return {size, size, size};
}

void drawLines(Bitmap& b, const Arms& a) {
    Painter p(b);
    const int w = b.width(), h = b.height();
    const Track tx = Track::across(w); // vertical strokes sit at these columns
    const Track ty = Track::across(h); // horizontal strokes at these rows
    const Crossing vertical{std::max(a.up, a.down), a.up != None && a.down != None};
    const Crossing horizontal{std::max(a.left, a.right), a.left != None && a.right != None};

    struct Span {
        bool horizontalArm;
        int style, from, to, gapFrom, gapTo, singleFrom, singleTo;
    };
    std::vector<Span> spans;
    if (a.left) {
        const auto r = reachToEnd(vertical, tx, w);
        spans.push_back({true, a.left, 0, r.band, 0, r.gap, 0, r.single});
    }
    if (a.right) {
        const auto r = reachFromStart(vertical, tx);
        spans.push_back({true, a.right, r.band, w, r.gap, w, r.single, w});
    }
    if (a.up) {
        const auto r = reachToEnd(horizontal, ty, h);
        spans.push_back({false, a.up, 0, r.band, 0, r.gap, 0, r.single});
    }
    if (a.down) {
        const auto r = reachFromStart(horizontal, ty);
        spans.push_back({false, a.down, r.band, h, r.gap, h, r.single, h});
    }
    // Double bands first, then their gaps, then single lines over everything.
    for (const auto& s : spans)
        if (s.style == Double) {
            if (s.horizontalArm)
                p.fill(s.from, ty.bandFrom, s.to, ty.bandTo);
            else
                p.fill(tx.bandFrom, s.from, tx.bandTo, s.to);
        }
    for (const auto& s : spans)
        if (s.style == Double) {
            if (s.horizontalArm)
                p.fill(s.gapFrom, ty.gapFrom, s.gapTo, ty.gapTo, false);
            else
                p.fill(tx.gapFrom, s.gapFrom, tx.gapTo, s.gapTo, false);
        }
    for (const auto& s : spans)
        if (s.style == Single) {
            if (s.horizontalArm)
                p.fill(s.singleFrom, ty.singleFrom, s.singleTo, ty.singleTo);
            else
                p.fill(tx.singleFrom, s.singleFrom, tx.singleTo, s.singleTo);
        }
}

// Shades as repeating patterns whose period divides the cell, so they tile seamlessly.
bool shade(int level, int x, int y) {
    const bool quarter = (y % 2 == 0 && x % 4 == 0) || (y % 2 == 1 && x % 4 == 2);
    if (level == 0) return quarter;
    if (level == 1) return (x + y) % 2 == 0;
    return !quarter;
}

} // namespace

void drawBoxCharacters(CellFont& font, const Box& area) {
    const int w = area.width(), h = area.height();
    for (int c = 176; c <= 223; ++c) {
        Bitmap b(w, h);
        Painter p(b);
        if (c <= 178) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) b.set(x, y, shade(c - 176, x, y));
        } else if (c <= 218) {
            drawLines(b, kArms[std::size_t(c - 179)]);
        } else if (c == 219) {
            p.fill(0, 0, w, h);
        } else if (c == 220) {
            p.fill(0, h / 2, w, h);
        } else if (c == 221) {
            p.fill(0, 0, w / 2, h);
        } else if (c == 222) {
            p.fill(w / 2, 0, w, h);
        } else {
            p.fill(0, 0, w, h / 2);
        }
        Bitmap cell(font.width, font.height);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) cell.set(area.left + x, area.top + y, b.at(x, y));
        font.glyphs[std::size_t(c)] = std::move(cell);
    }
}

} // namespace zk::font
