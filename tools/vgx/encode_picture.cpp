/*
 * Turns a decoded PNG or raw RGBA pixels into a finished VGX file. encodePicture checks the size,
 * gives each pixel one of 16 colour numbers, exactly or by dithering, then lets fixMarkerWords
 * alter the picture before encodeVgx packs it, since encodeVgx needs planes without marker words.
 * imageFromRgba builds the input for callers that hold pixels rather than a PNG.
 */
#include "vgx/encode_picture.h"

#include "vgx/colour_mapping.h"
#include "vgx/marker_fix.h"
#include "vgx/vgx_codec.h"

#include <map>

namespace zk::vgx {

namespace {

Palette paletteFor(const img::PngImage& image, const EncodeChoices& choices) {
    if (choices.palette) return *choices.palette;
    // Asks for as many colours as there are usable numbers and deals them out in order, leaving
    // the other entries black: with 12 reserved, chosen[12] goes to number 13.
    const auto chosen = choosePalette(image, int(choices.usable.count()));
    Palette palette{};
    std::size_t next = 0;
    for (std::size_t c = 0; c < kColours; ++c)
        if (choices.usable.test(c)) palette[c] = chosen[next++];
    return palette;
}

} // namespace

std::optional<EncodedPicture> encodePicture(const img::PngImage& image,
                                            const EncodeChoices& choices, std::string& error) {
    if (image.width != kWidth || image.height != kHeight) {
        error = "the picture must be 640x480";
        return std::nullopt;
    }
    EncodedPicture out;
    if (choices.dither) {
        out.picture = ditherToPalette(image, paletteFor(image, choices), choices.usable);
    } else {
        auto exact = mapExactColours(image, error);
        if (!exact) return std::nullopt;
        out.picture = std::move(*exact);
    }
    out.markersChanged = fixMarkerWords(out.picture, choices.usable);
    out.file = encodeVgx(out.picture);
    return out;
}

img::PngImage imageFromRgba(int width, int height, std::span<const std::uint8_t> rgba,
                            std::span<const img::Rgb> palette) {
    img::PngImage image;
    image.width = width;
    image.height = height;
    const auto pixels = std::size_t(width) * std::size_t(height);
    image.rgb.resize(pixels * 3);
    for (std::size_t i = 0; i < pixels && 4 * i + 3 < rgba.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k) image.rgb[3 * i + k] = rgba[4 * i + k];
    if (palette.empty() || palette.size() > 256) return image;
    std::map<img::Rgb, std::uint8_t> first;
    // Runs from the last entry down so that the lowest number wins: if entries 3 and 7 are equal,
    // 7 is stored first and 3 overwrites it.
    for (std::size_t n = palette.size(); n-- > 0;) first[palette[n]] = std::uint8_t(n);
    image.indices.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const auto it =
            first.find(image.pixel(int(i % std::size_t(width)), int(i / std::size_t(width))));
        if (it == first.end()) { // not the palette's picture after all
            image.indices.clear();
            return image;
        }
        image.indices[i] = it->second;
    }
    // Reached only when every pixel was found, so indices and palette are set together or not at
    // all.
    image.palette.assign(palette.begin(), palette.end());
    return image;
}

} // namespace zk::vgx
