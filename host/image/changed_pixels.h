#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "host/image/png_encode.h"

namespace zk {

// The colours of a 16-colour screen, as its colour numbers show them.
using Palette16 = std::array<Rgb8, 16>;

struct ImageRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// A stored pixel that leaves what was there: the entry past the 16 colours.
inline constexpr std::uint8_t kKeepPixel = 16;

// Colour numbers (0-15), `width` a row, and the colours they stand for.
struct PaletteImage {
    std::span<const std::uint8_t> pixels;
    const Palette16& palette;
};

// The smallest rectangle outside which `after` shows the same colours as `before` in the
// first `rows` rows, and its pixels: `after`'s colour numbers where they look different,
// kKeepPixel where they do not. Empty (and `pixels` empty) when nothing does.
ImageRect changedPixels(PaletteImage before, PaletteImage after, int width, int rows,
                        std::vector<std::uint8_t>& pixels);
// As above, where only rows [from, to) may look different.
ImageRect changedPixels(PaletteImage before, PaletteImage after, int width, int from, int to,
                        std::vector<std::uint8_t>& pixels);

} // namespace zk
