#pragma once
#include "font/bitmap.h"

namespace zk::assetgen {

// One-bit drawing in pixel-centre coordinates: a pixel (x, y) is inked when its centre
// (x + 0.5, y + 0.5) falls inside the shape.
class Raster {
  public:
    explicit Raster(font::Bitmap& target) : b_(target) {}

    void disc(double cx, double cy, double r, bool ink = true);
    void ring(double cx, double cy, double r, double thickness);
    void ellipse(double cx, double cy, double rx, double ry, bool ink = true);
    // A stroke with round ends.
    void line(double x0, double y0, double x1, double y1, double thickness, bool ink = true);
    void box(int x0, int y0, int x1, int y1); // [x0, x1) x [y0, y1)

  private:
    template <class Inside>
    void paint(Inside inside, bool ink);
    font::Bitmap& b_;
};

} // namespace zk::assetgen
