/*
 * Converts between one colour number a pixel and four one-bit planes, and between 6-bit and 8-bit
 * colours. toPlanes and fromPlanes use the same byte and bit arithmetic, so each undoes the other
 * for numbers 0-15 and a change to one must be made in both. No sizes are checked: the caller
 * passes full 640x480 data.
 */
#include "vgx/picture.h"

namespace zk::vgx {

std::array<Plane, 4> toPlanes(const std::vector<std::uint8_t>& pixels) {
    std::array<Plane, 4> planes;
    // Must start at zero because the loop below only sets bits.
    for (auto& p : planes) p.assign(kPlaneWords, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto colour = pixels[std::size_t(y) * kWidth + std::size_t(x)];
            const std::size_t byte = std::size_t(y) * 80 + std::size_t(x / 8);
            // For x = 13, y = 0 the byte is 1 and 80h >> 5 is 04h; an odd byte is the high half,
            // so the bit is 0400h in word 0.
            const auto bit = std::uint16_t((0x80 >> (x % 8)) << (8 * (byte % 2)));
            for (int k = 0; k < 4; ++k)
                if ((colour >> k) & 1) planes[std::size_t(k)][byte / 2] |= bit;
        }
    return planes;
}

std::vector<std::uint8_t> fromPlanes(const std::array<Plane, 4>& planes) {
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t byte = std::size_t(y) * 80 + std::size_t(x / 8);
            const auto bit = std::uint16_t((0x80 >> (x % 8)) << (8 * (byte % 2)));
            std::uint8_t colour = 0;
            for (int k = 0; k < 4; ++k)
                if (planes[std::size_t(k)][byte / 2] & bit) colour = std::uint8_t(colour | 1 << k);
            pixels[std::size_t(y) * kWidth + std::size_t(x)] = colour;
        }
    return pixels;
}

std::array<std::uint8_t, 3> toRgb8(const Dac& dac) {
    std::array<std::uint8_t, 3> rgb{};
    // Adding 31, half of 63, rounds to the nearest: 32 gives 8191 / 63 = 130, where plain division
    // would give 129.
    for (std::size_t i = 0; i < 3; ++i) rgb[i] = std::uint8_t((dac[i] * 255 + 31) / 63);
    return rgb;
}

Dac toDac(const std::array<std::uint8_t, 3>& rgb) {
    Dac dac{};
    // Rounds to the nearest too, so toDac undoes toRgb8: 130 gives 8317 / 255 = 32.
    for (std::size_t i = 0; i < 3; ++i) dac[i] = std::uint8_t((rgb[i] * 63 + 127) / 255);
    return dac;
}

} // namespace zk::vgx
