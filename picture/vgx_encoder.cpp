/*
 * Copies the palette to the output, then scans each plane word by word, appending literals,
 * markers with counts and a closing marker. The planes follow one another with no length or offset
 * stored.
 */
#include "picture/vgx_encoder.h"

#include <stdexcept>

namespace zk {

namespace {

// A run takes two words, marker and count, so two equal words gain nothing and three save one.
constexpr std::uint32_t kShortestRun = 3;

void put(std::vector<std::uint8_t>& out, std::uint16_t word) {
    out.push_back(std::uint8_t(word));
    out.push_back(std::uint8_t(word >> 8));
}

void encodePlane(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> plane) {
    auto word = [plane](std::uint32_t i) {
        return std::uint16_t(plane[2 * i] | (plane[2 * i + 1] << 8));
    };
    // An all-zero plane brings `end` to 0 and becomes the end marker alone.
    std::uint32_t end = vgx::kPlaneWords;
    while (end > 0 && word(end - 1) == 0) --end;
    for (std::uint32_t i = 0; i < end;) {
        std::uint16_t v = word(i);
        if (v != 0x0000 && v != 0xFFFF) {
            // Toggling bit 8 turns 3E89h into 3F89h, 3E88h into 3F88h and 270Fh into 260Fh, none
            // of them a marker.
            put(out, vgx::isMarker(v) ? std::uint16_t(v ^ 0x0100) : v);
            ++i;
            continue;
        }
        std::uint32_t j = i;
        while (j < end && word(j) == v) ++j;
        if (j - i >= kShortestRun) {
            put(out, v == 0 ? vgx::kZeroRun : vgx::kOnesRun);
            put(out, std::uint16_t(j - i));
        } else {
            for (std::uint32_t k = i; k < j; ++k) put(out, v);
        }
        i = j;
    }
    put(out, vgx::kEndOfPlane);
}

} // namespace

std::vector<std::uint8_t> EncodeVgx(std::span<const std::uint8_t, vgx::kPaletteBytes> palette,
                                    std::span<const std::uint8_t> planes) {
    if (planes.size() != vgx::kPlanes * vgx::kPlaneBytes)
        throw std::invalid_argument("EncodeVgx takes four plane images of 38400 bytes");
    std::vector<std::uint8_t> out(palette.begin(), palette.end());
    for (int k = 0; k < vgx::kPlanes; ++k)
        encodePlane(out, planes.subspan(std::size_t(k) * vgx::kPlaneBytes, vgx::kPlaneBytes));
    return out;
}

} // namespace zk
