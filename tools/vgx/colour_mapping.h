#pragma once
#include "imageio/png_reader.h"
#include "vgx/picture.h"

#include <bitset>
#include <optional>
#include <string>

namespace zk::vgx {

// A picture from a PNG of at most 16 colours, unchanged: a palette PNG keeps its indices as
// the colour numbers, any other PNG numbers its colours in order of first appearance.
std::optional<Picture> mapExactColours(const img::PngImage& image, std::string& error);

// A palette of up to `colours` entries for the image (median cut), darkest first; unused
// entries are black.
Palette choosePalette(const img::PngImage& image, int colours);

// The image in the palette's colours, with Floyd-Steinberg error diffusion (serpentine) that
// uses only the `usable` entries, and for each pixel only those of about its lightness and
// of no far hue, so that the error never leaves lone dots of a far colour.
Picture ditherToPalette(const img::PngImage& image, const Palette& palette,
                        std::bitset<kColours> usable);

} // namespace zk::vgx
