#include "raster.h"

#include <algorithm>
#include <cmath>

namespace zk::assetgen {

template <class Inside>
void Raster::paint(Inside inside, bool ink) {
    for (int y = 0; y < b_.height(); ++y)
        for (int x = 0; x < b_.width(); ++x)
            if (inside(x + 0.5, y + 0.5)) b_.set(x, y, ink);
}

void Raster::disc(double cx, double cy, double r, bool ink) {
    paint([&](double x, double y) { return std::hypot(x - cx, y - cy) <= r; }, ink);
}

void Raster::ring(double cx, double cy, double r, double thickness) {
    paint([&](double x,
              double y) { return std::abs(std::hypot(x - cx, y - cy) - r) <= thickness / 2; },
          true);
}

void Raster::ellipse(double cx, double cy, double rx, double ry, bool ink) {
    paint([&](double x, double y) { return std::hypot((x - cx) / rx, (y - cy) / ry) <= 1.0; }, ink);
}

void Raster::line(double x0, double y0, double x1, double y1, double thickness, bool ink) {
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    paint(
        [&](double x, double y) {
            const double t =
                len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0, 1.0) : 0.0;
            return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= thickness / 2;
        },
        ink);
}

void Raster::box(int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) b_.set(x, y);
}

} // namespace zk::assetgen
