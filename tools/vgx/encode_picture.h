#pragma once
#include "imageio/png_reader.h"
#include "vgx/picture.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zk::vgx {

struct EncodeChoices {
    bool dither = false;            // any picture, mapped to 16 colours; else at most 16 colours
    std::optional<Palette> palette; // with dither: this palette instead of one chosen
    std::bitset<kColours> usable = std::bitset<kColours>().set(); // with dither
};

struct EncodedPicture {
    Picture picture;
    std::vector<std::uint8_t> file;
    int markersChanged = 0; // plane words changed by one pixel (fixMarkerWords)
};

// What `zelkor-vgx encode` makes of a 640x480 picture; nullopt and `error` when it cannot.
std::optional<EncodedPicture> encodePicture(const img::PngImage& image,
                                            const EncodeChoices& choices, std::string& error);

// A picture given as RGBA pixels (alpha dropped, as the PNG reader drops it). With the
// palette of the PNG they came from, each pixel is numbered by the first entry of its colour,
// so a palette PNG keeps its numbering wherever its entries differ.
img::PngImage imageFromRgba(int width, int height, std::span<const std::uint8_t> rgba,
                            std::span<const img::Rgb> palette);

} // namespace zk::vgx
