#include "font/bitmap_ops.h"

#include <cstdlib>

namespace zk::font {

namespace {
template <class Rule>
Bitmap combine(const Bitmap& a, Rule rule) {
    Bitmap out(a.width(), a.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) out.set(x, y, rule(x, y));
    return out;
}
} // namespace

Bitmap dilated(const Bitmap& b) {
    return combine(b, [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (b.at(x + dx, y + dy)) return true;
        return false;
    });
}

Bitmap shifted(const Bitmap& b, int dx, int dy) {
    return combine(b, [&](int x, int y) { return b.at(x - dx, y - dy); });
}

Bitmap united(const Bitmap& a, const Bitmap& b) {
    return combine(a, [&](int x, int y) { return a.at(x, y) || b.at(x, y); });
}

Bitmap subtracted(const Bitmap& a, const Bitmap& b) {
    return combine(a, [&](int x, int y) { return a.at(x, y) && !b.at(x, y); });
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
    const int centre2 = ink->left + ink->right - 1; // twice the ink's centre column
    for (int c = ink->left; c + 1 < ink->right; ++c) {
        int cost = 0;
        for (int y = 0; y < b.height(); ++y) cost += b.at(c, y) != b.at(c + 1, y);
        const int distance = std::abs(2 * c + 1 - centre2);
        if (bestCost < 0 || cost < bestCost || (cost == bestCost && distance < bestDistance)) {
            best = c;
            bestCost = cost;
            bestDistance = distance;
        }
    }
    Bitmap out(b.width() - 1, b.height());
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const int from = x <= best ? x : x + 1;
            out.set(x, y, b.at(from, y) || (x == best && b.at(best + 1, y)));
        }
    return out;
}

} // namespace zk::font
