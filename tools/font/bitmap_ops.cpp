/*
 * Operations on glyph bitmaps that return a new picture and leave their inputs as they are. The
 * pixel-wise ones give combine a rule that decides each output pixel; filled and withoutSpecks
 * first use flood to find connected areas. They lean on Bitmap to read blank outside its edges and
 * to drop writes there.
 */
#include "font/bitmap_ops.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace zk::font {

namespace {
// The result has the size of `a`, so ink that a rule would place beyond it is lost. The rule reads
// the source while a separate bitmap is written, so no pixel sees an already changed neighbour.
template <class Rule>
Bitmap combine(const Bitmap& a, Rule rule) {
    Bitmap out(a.width(), a.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) out.set(x, y, rule(x, y));
    return out;
}
} // namespace

Bitmap dilated(const Bitmap& b, bool diagonals) {
    return combine(b, [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((diagonals || dx == 0 || dy == 0) && b.at(x + dx, y + dy)) return true;
        return false;
    });
}

Bitmap shifted(const Bitmap& b, int dx, int dy) {
    // Looks backwards from the target: with dx = 1, output column 3 takes column 2 of the source.
    return combine(b, [&](int x, int y) { return b.at(x - dx, y - dy); });
}

Bitmap united(const Bitmap& a, const Bitmap& b) {
    return combine(a, [&](int x, int y) { return a.at(x, y) || b.at(x, y); });
}

Bitmap subtracted(const Bitmap& a, const Bitmap& b) {
    return combine(a, [&](int x, int y) { return a.at(x, y) && !b.at(x, y); });
}

namespace {
// The pixels reachable from (x, y) through pixels for which `take` holds, marking them.
template <class Take>
std::vector<std::pair<int, int>> flood(int x, int y, Bitmap& seen, bool eight, Take take) {
    std::vector<std::pair<int, int>> found, stack{{x, y}};
    // Pixels are marked when pushed, not when popped, so none can enter the stack twice. The start
    // is not tested with `take`; the caller must have done that.
    seen.set(x, y);
    while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        found.emplace_back(px, py);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = px + dx, ny = py + dy;
                if ((!eight && dx != 0 && dy != 0) || nx < 0 || ny < 0 || nx >= seen.width() ||
                    ny >= seen.height() || seen.at(nx, ny) || !take(nx, ny))
                    continue;
                seen.set(nx, ny);
                stack.emplace_back(nx, ny);
            }
    }
    return found;
}
} // namespace

Bitmap filled(const Bitmap& b) {
    // Blank reachable from the border (four-connected, so diagonal gaps in a stroke do not
    // let the outside in) is outside; every other pixel is letter or counter.
    Bitmap outside(b.width(), b.height());
    const auto blank = [&](int x, int y) { return !b.at(x, y); };
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == b.width() - 1 || y == b.height() - 1;
            // The list flood returns is not needed here, only its marks in `outside`.
            if (edge && blank(x, y) && !outside.at(x, y)) flood(x, y, outside, false, blank);
        }
    return combine(b, [&](int x, int y) { return !outside.at(x, y); });
}

Bitmap withoutSpecks(const Bitmap& b, const Bitmap& removable, int minPixels) {
    Bitmap out = b, seen(b.width(), b.height());
    const auto ink = [&](int x, int y) { return b.at(x, y); };
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            if (!b.at(x, y) || seen.at(x, y)) continue;
            const auto piece = flood(x, y, seen, true, ink);
            bool speck = int(piece.size()) < minPixels;
            // One pixel outside `removable` is enough to keep the whole piece.
            for (const auto& [px, py] : piece) speck = speck && removable.at(px, py);
            if (speck)
                for (const auto& [px, py] : piece) out.set(px, py, false);
        }
    return out;
}

Bitmap padded(const Bitmap& b, int margin) {
    Bitmap out(b.width() + 2 * margin, b.height() + 2 * margin);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) out.set(x + margin, y + margin, b.at(x, y));
    return out;
}

} // namespace zk::font

namespace zk::font {

Bitmap narrowed(const Bitmap& b) {
    const auto ink = b.inkBox();
    if (!ink || ink->width() < 2) return b;
    int best = ink->left, bestCost = -1, bestDistance = 0;
    // Doubled to stay in whole numbers: ink in columns 2 to 6 has right = 7 and gives 8, and the
    // pair 3 and 4 lies at 2 * 3 + 1 = 7, a distance of 1.
    const int centre2 = ink->left + ink->right - 1; // twice the ink's centre column
    for (int c = ink->left; c + 1 < ink->right; ++c) {
        int cost = 0;
        for (int y = 0; y < b.height(); ++y) cost += b.at(c, y) != b.at(c + 1, y);
        const int distance = std::abs(2 * c + 1 - centre2);
        // Equal costs go to the pair nearer the centre, and equal distances to the left one, as
        // the comparison is strict.
        if (bestCost < 0 || cost < bestCost || (cost == bestCost && distance < bestDistance)) {
            best = c;
            bestCost = cost;
            bestDistance = distance;
        }
    }
    Bitmap out(b.width() - 1, b.height());
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            // Columns up to `best` stay, later ones move left by one. With best = 3, output column
            // 3 unites columns 3 and 4, and column 4 comes from 5.
            const int from = x <= best ? x : x + 1;
            out.set(x, y, b.at(from, y) || (x == best && b.at(best + 1, y)));
        }
    return out;
}

} // namespace zk::font
