#include "host/image/changed_pixels.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zk {

namespace {
constexpr std::uint64_t kBytes = 0x0101010101010101;

std::uint64_t word(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// 0xFF in each byte where `a` and `b` differ, 0 in the others.
std::uint64_t differingBytes(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t d = a ^ b;
    const std::uint64_t high = (((d & 0x7F * kBytes) + 0x7F * kBytes) | d) & 0x80 * kBytes;
    return (high >> 7) * 0xFF;
}

// `now` where it differs from `was`, kKeepPixel where not, eight bytes a step.
void keepOrNew(const std::uint8_t* was, const std::uint8_t* now, int count, std::uint8_t* out) {
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const std::uint64_t n = word(now + x);
        const std::uint64_t differ = differingBytes(word(was + x), n);
        const std::uint64_t w = (n & differ) | (kKeepPixel * kBytes & ~differ);
        std::memcpy(out + x, &w, sizeof w);
    }
    for (; x < count; ++x) out[x] = was[x] == now[x] ? kKeepPixel : now[x];
}

// The first and last column at which two rows of colour numbers differ, eight at a time
// (`width` a multiple of 8); false when they are alike.
bool differingSpan(const std::uint8_t* was, const std::uint8_t* now, int width, int& first,
                   int& last) {
    constexpr bool little = std::endian::native == std::endian::little;
    if (std::memcmp(was, now, std::size_t(width)) == 0) return false;
    int i = 0;
    std::uint64_t x = 0;
    while ((x = word(was + 8 * i) ^ word(now + 8 * i)) == 0) ++i;
    first = 8 * i + (little ? std::countr_zero(x) : std::countl_zero(x)) / 8;
    int j = width / 8 - 1;
    while ((x = word(was + 8 * j) ^ word(now + 8 * j)) == 0) --j;
    last = 8 * j + (63 - (little ? std::countl_zero(x) : std::countr_zero(x))) / 8;
    return true;
}

bool allColoursDiffer(const Palette16& palette) {
    for (std::size_t a = 0; a < palette.size(); ++a)
        for (std::size_t b = a + 1; b < palette.size(); ++b)
            if (palette[a] == palette[b]) return false;
    return true;
}
} // namespace

ImageRect changedPixels(PaletteImage before, PaletteImage after, int width, int rows,
                        std::vector<std::uint8_t>& pixels) {
    const auto row = [width](const PaletteImage& f, int y) {
        return f.pixels.data() + std::size_t(y) * std::size_t(width);
    };
    // With one palette and no two colours alike, a pixel looks different exactly where its
    // colour number does, and rows compare a word at a time.
    const bool samePalette = before.palette == after.palette;
    const bool byNumber = samePalette && allColoursDiffer(after.palette) && width % 8 == 0;
    // same[a][b]: colour a before looks like colour b after.
    bool same[16][16];
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b)
            same[a][b] = before.palette[std::size_t(a)] == after.palette[std::size_t(b)];
    const auto span = [&](const std::uint8_t* was, const std::uint8_t* now, int& first, int& last) {
        if (byNumber) return differingSpan(was, now, width, first, last);
        if (samePalette && std::memcmp(was, now, std::size_t(width)) == 0) return false;
        first = -1;
        for (int x = 0; x < width; ++x) {
            if (same[was[x] & 15][now[x] & 15]) continue;
            if (first < 0) first = x;
            last = x;
        }
        return first >= 0;
    };
    int top = rows, bottom = -1, left = width, right = -1;
    for (int y = 0; y < rows; ++y) {
        int first = 0, last = 0;
        if (!span(row(before, y), row(after, y), first, last)) continue;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (bottom < 0) {
        pixels.clear();
        return {};
    }
    const ImageRect rect{left, top, right - left + 1, bottom - top + 1};
    pixels.resize(std::size_t(rect.width) * std::size_t(rect.height)); // all overwritten
    std::uint8_t* out = pixels.data();
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t* was = row(before, y) + left;
        const std::uint8_t* now = row(after, y) + left;
        if (byNumber) {
            keepOrNew(was, now, rect.width, out);
        } else {
            for (int x = 0; x < rect.width; ++x)
                out[x] = same[was[x] & 15][now[x] & 15] ? kKeepPixel : now[x];
        }
        out += rect.width;
    }
    return rect;
}

} // namespace zk
