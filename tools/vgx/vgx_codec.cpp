#include "vgx/vgx_codec.h"

#include <algorithm>

namespace zk::vgx {

namespace {

constexpr std::size_t kPaletteBytes = 48;
constexpr std::size_t kShortestRun = 3; // a marker and its count cost two words

void putWord(std::vector<std::uint8_t>& out, std::uint16_t w) {
    out.push_back(std::uint8_t(w & 0xFF));
    out.push_back(std::uint8_t(w >> 8));
}

void encodePlane(const Plane& plane, std::vector<std::uint8_t>& out) {
    std::size_t i = 0;
    while (i < plane.size()) {
        const auto w = plane[i];
        std::size_t run = 1;
        while (i + run < plane.size() && plane[i + run] == w && run < 0xFFFF) ++run;
        if (w == 0 && i + run == plane.size()) break; // the end marker zeroes the rest
        if ((w == 0 || w == 0xFFFF) && run >= kShortestRun) {
            putWord(out, w == 0 ? kZeroRun : kOnesRun);
            putWord(out, std::uint16_t(run));
        } else {
            for (std::size_t k = 0; k < run; ++k) putWord(out, w);
        }
        i += run;
    }
    putWord(out, kEndOfPlane);
}

} // namespace

bool isMarker(std::uint16_t w) {
    return w == kZeroRun || w == kOnesRun || w == kEndOfPlane;
}

std::vector<std::uint8_t> encodeVgx(const Picture& picture) {
    std::vector<std::uint8_t> out;
    for (const auto& dac : picture.palette)
        for (auto v : dac) out.push_back(std::uint8_t(v & 63));
    for (const auto& plane : toPlanes(picture.pixels)) encodePlane(plane, out);
    return out;
}

DecodeResult decodeVgx(std::span<const std::uint8_t> file) {
    DecodeResult result;
    const std::size_t paletteBytes = std::min(file.size(), kPaletteBytes);
    for (std::size_t i = 0; i < paletteBytes; ++i) result.picture.palette[i / 3][i % 3] = file[i];

    std::array<Plane, 4> planes;
    for (auto& p : planes) p.assign(kPlaneWords, 0);
    std::size_t at = kPaletteBytes;
    auto readWord = [&](std::uint16_t& w) {
        if (at + 2 > file.size()) return false;
        w = std::uint16_t(file[at] | file[at + 1] << 8);
        at += 2;
        return true;
    };
    for (auto& plane : planes) {
        std::size_t filled = 0;
        std::uint16_t w = 0;
        bool ended = false;
        while (readWord(w)) {
            if (w == kEndOfPlane) {
                ended = true;
                break;
            }
            std::uint16_t count = 1, value = w;
            if (w == kZeroRun || w == kOnesRun) {
                if (!readWord(count)) break;
                value = w == kZeroRun ? 0 : 0xFFFF;
            }
            for (std::uint16_t k = 0; k < count && filled < kPlaneWords; ++k)
                plane[filled++] = value;
        }
        if (!ended) break;
        ++result.planesRead;
    }
    result.picture.pixels = fromPlanes(planes);
    return result;
}

} // namespace zk::vgx
