#pragma once
#include "font/bitmap.h"

namespace zk::font {

// Every pixel that is ink in `b` or has an ink neighbour: eight-connected, or only the
// four beside it when `diagonals` is false (which rounds corners off).
Bitmap dilated(const Bitmap& b, bool diagonals = true);
// `b` moved by (dx, dy) on a canvas of the same size.
Bitmap shifted(const Bitmap& b, int dx, int dy);
Bitmap united(const Bitmap& a, const Bitmap& b);
// Ink of `a` where `b` has none.
Bitmap subtracted(const Bitmap& a, const Bitmap& b);
// `b` with its enclosed blank areas (counters) filled.
Bitmap filled(const Bitmap& b);
// `b` less the eight-connected pieces of `removable` ink that have fewer than `minPixels`
// pixels and touch no other ink of `b`.
Bitmap withoutSpecks(const Bitmap& b, const Bitmap& removable, int minPixels);
// `b` on a larger canvas with `margin` blank pixels on every side.
Bitmap padded(const Bitmap& b, int margin);

} // namespace zk::font

namespace zk::font {

// `b` one column narrower: the two neighbouring columns of its ink that differ in the
// fewest rows (the most alike, so the least shape is lost) become one, their ink united.
Bitmap narrowed(const Bitmap& b);

} // namespace zk::font
