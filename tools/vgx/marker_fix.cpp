#include "vgx/marker_fix.h"

#include "vgx/vgx_codec.h"

#include <algorithm>
#include <limits>

namespace zk::vgx {

namespace {

// Squared distance between two DAC colours, weighted for the eye's sensitivity.
int distance(const Dac& a, const Dac& b) {
    const int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

struct Pixel {
    int x, y;
};

// The j-th of the 16 pixels of plane word `word` (left to right), and its bit in the word.
Pixel pixelOf(std::size_t word, int j) {
    const std::size_t byte = 2 * word + std::size_t(j / 8);
    return {int(byte % 80) * 8 + j % 8, int(byte / 80)};
}

std::uint16_t bitOf(int j) {
    return std::uint16_t((0x80 >> (j % 8)) << (8 * (j / 8)));
}

} // namespace

int fixMarkerWords(Picture& picture, std::bitset<kColours> usable) {
    auto planes = toPlanes(picture.pixels);
    auto colourAt = [&](int x, int y) -> std::uint8_t& {
        return picture.pixels[std::size_t(y) * kWidth + std::size_t(x)];
    };
    // Visibility of giving the pixel at p colour c: the change itself, and how much c
    // stands out against the nearest-coloured neighbour.
    auto cost = [&](Pixel p, std::uint8_t from, std::uint8_t to) {
        int nearest = std::numeric_limits<int>::max();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = p.x + dx, y = p.y + dy;
                if ((dx == 0 && dy == 0) || x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                nearest = std::min(nearest,
                                   distance(picture.palette[to], picture.palette[colourAt(x, y)]));
            }
        return 2 * distance(picture.palette[from], picture.palette[to]) + nearest;
    };

    int changed = 0;
    for (int k = 0; k < 4; ++k) {
        auto& plane = planes[std::size_t(k)];
        for (std::size_t w = 0; w < plane.size(); ++w) {
            if (!isMarker(plane[w])) continue;
            // Only if no pixel can take a usable colour does an unusable one serve.
            int best = -1;
            for (bool strict : {true, false}) {
                int bestCost = std::numeric_limits<int>::max();
                for (int j = 0; j < 16; ++j) {
                    if (isMarker(std::uint16_t(plane[w] ^ bitOf(j)))) continue;
                    const auto p = pixelOf(w, j);
                    const auto from = colourAt(p.x, p.y);
                    const auto to = std::uint8_t(from ^ (1 << k));
                    if (strict && !usable.test(to)) continue;
                    const int c = cost(p, from, to);
                    if (c < bestCost) {
                        best = j;
                        bestCost = c;
                    }
                }
                if (best >= 0) break;
            }
            const auto p = pixelOf(w, best);
            colourAt(p.x, p.y) = std::uint8_t(colourAt(p.x, p.y) ^ (1 << k));
            plane[w] = std::uint16_t(plane[w] ^ bitOf(best));
            ++changed;
        }
    }
    return changed;
}

} // namespace zk::vgx
