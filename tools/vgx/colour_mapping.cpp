/*
 * Turns a decoded PNG into a 16-colour picture in one of two ways. An image with few enough
 * colours is mapped exactly, without loss. Otherwise a palette is chosen by median cut and the
 * image dithered to it, working in 8-bit RGB while the palette itself is held as Dac values. The
 * dithering first picks the palette entries a pixel may use from its original colour, then lets
 * the diffused error decide among them.
 */
#include "vgx/colour_mapping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace zk::vgx {

namespace {

using Rgbf = std::array<float, 3>;

// Squared distance with green weighted most and blue least. It serves only for comparisons, so no
// root is taken.
float weighted(const Rgbf& a, const Rgbf& b) {
    const float dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

float luminance(const Dac& d) {
    return 0.299f * d[0] + 0.587f * d[1] + 0.114f * d[2];
}

// A set of pixel colours for the median cut, one entry a pixel, so frequent colours weigh more. It
// must not be empty, as the range methods dereference the extremes.
struct ColourBox {
    std::vector<std::array<std::uint8_t, 3>> colours;
    int widestChannel() const {
        int best = 0, bestRange = -1;
        for (int ch = 0; ch < 3; ++ch) {
            const auto [lo, hi] =
                std::minmax_element(colours.begin(), colours.end(), [&](auto& a, auto& b) {
                    return a[std::size_t(ch)] < b[std::size_t(ch)];
                });
            const int range = (*hi)[std::size_t(ch)] - (*lo)[std::size_t(ch)];
            // The strict comparison gives ties to the earlier channel, red before green before
            // blue.
            if (range > bestRange) best = ch, bestRange = range;
        }
        return best;
    }
    int range() const {
        const int ch = widestChannel();
        const auto [lo, hi] =
            std::minmax_element(colours.begin(), colours.end(), [&](auto& a, auto& b) {
                return a[std::size_t(ch)] < b[std::size_t(ch)];
            });
        return (*hi)[std::size_t(ch)] - (*lo)[std::size_t(ch)];
    }
};

} // namespace

std::optional<Picture> mapExactColours(const img::PngImage& image, std::string& error) {
    if (image.width != kWidth || image.height != kHeight) {
        error = "the picture must be 640x480, not " + std::to_string(image.width) + "x" +
                std::to_string(image.height);
        return std::nullopt;
    }
    Picture picture;
    const auto pixels = std::size_t(kWidth) * kHeight;
    // A larger palette falls through to the counting below, so a 256-entry PNG that uses only a
    // few distinct colours is still accepted.
    if (image.hasPalette() && image.palette.size() <= kColours) {
        for (std::size_t i = 0; i < image.palette.size(); ++i)
            picture.palette[i] = toDac(image.palette[i]);
        picture.pixels = image.indices;
        return picture;
    }
    std::map<std::array<std::uint8_t, 3>, std::uint8_t> numbers;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::array<std::uint8_t, 3> c{image.rgb[3 * i], image.rgb[3 * i + 1],
                                            image.rgb[3 * i + 2]};
        auto it = numbers.find(c);
        if (it == numbers.end()) {
            // Tested only for a colour not seen before, so sixteen colours pass and the
            // seventeenth fails. Colours are told apart at 8 bits, before toDac.
            if (numbers.size() == kColours) {
                error = "the picture has more than 16 colours; use --dither";
                return std::nullopt;
            }
            // The size is read before the insertion, so the first colour gets number 0.
            it = numbers.emplace(c, std::uint8_t(numbers.size())).first;
            picture.palette[it->second] = toDac(c);
        }
        picture.pixels[i] = it->second;
    }
    return picture;
}

// The image needs at least one pixel, and `colours` must not exceed the palette's size, since the
// final copy is not bounded.
Palette choosePalette(const img::PngImage& image, int colours) {
    std::vector<ColourBox> boxes(1);
    const auto pixels = std::size_t(image.width) * std::size_t(image.height);
    for (std::size_t i = 0; i < pixels; ++i)
        boxes[0].colours.push_back({image.rgb[3 * i], image.rgb[3 * i + 1], image.rgb[3 * i + 2]});
    while (int(boxes.size()) < colours) {
        auto widest = std::max_element(
            boxes.begin(), boxes.end(),
            [](const ColourBox& a, const ColourBox& b) { return a.range() < b.range(); });
        // The widest box holds a single colour, so all the others do too and fewer entries are
        // enough.
        if (widest->range() == 0) break;
        const int ch = widest->widestChannel();
        auto& c = widest->colours;
        // Splits by pixel count: 5 entries become 2 and 3. A box with a range above 0 has at least
        // two entries, so neither half is empty.
        const auto mid = c.begin() + std::ptrdiff_t(c.size() / 2);
        std::nth_element(c.begin(), mid, c.end(),
                         [&](auto& a, auto& b) { return a[std::size_t(ch)] < b[std::size_t(ch)]; });
        ColourBox upper{{mid, c.end()}};
        c.erase(mid, c.end());
        // This may reallocate `boxes` and leave `widest` and `c` dangling, so it has to come last
        // in the loop.
        boxes.push_back(std::move(upper));
    }
    std::vector<Dac> chosen;
    for (const auto& box : boxes) {
        std::array<double, 3> sum{};
        for (const auto& c : box.colours)
            for (std::size_t ch = 0; ch < 3; ++ch) sum[ch] += c[ch];
        std::array<std::uint8_t, 3> mean{};
        for (std::size_t ch = 0; ch < 3; ++ch)
            mean[ch] = std::uint8_t(std::lround(sum[ch] / double(box.colours.size())));
        chosen.push_back(toDac(mean));
    }
    // Equal luminance falls back to comparing the channels, so the order does not depend on how
    // the boxes were split.
    std::sort(chosen.begin(), chosen.end(), [](const Dac& a, const Dac& b) {
        return luminance(a) != luminance(b) ? luminance(a) < luminance(b) : a < b;
    });
    Palette palette{};
    std::copy(chosen.begin(), chosen.end(), palette.begin());
    return palette;
}

namespace {

// A pixel takes only its partners: the palette colours of about its own lightness and of
// no far hue. Unbounded, the diffused error would now and then reach for a far colour, a
// lone dot that reads as dirt: dark slate on snow, violet in a green forest.
constexpr float kLightnessMargin = 48; // beyond the step to the nearest colour, of 255
constexpr float kHued = 0.15f;         // saturation from which a pixel has a hue to keep
constexpr float kStrong = 0.35f;       // saturation from which a colour can clash with it
constexpr float kHueReach = 90;        // degrees either side

float lightness(const Rgbf& c) {
    return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
}

struct Hue {
    float saturation;
    float degrees;
};

// Greys and black return early with saturation 0, which also avoids dividing by zero. In the red
// sector, adding 6 before the fmod keeps the angle positive: magenta gives -1, then 5, hence 300
// degrees.
Hue hueOf(const Rgbf& c) {
    const float hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
    const float chroma = hi - lo;
    if (chroma <= 0) return {0, 0};
    float sector = 0;
    if (hi == c[0])
        sector = std::fmod((c[1] - c[2]) / chroma + 6, 6.0f);
    else if (hi == c[1])
        sector = (c[2] - c[0]) / chroma + 2;
    else
        sector = (c[0] - c[1]) / chroma + 4;
    return {chroma / hi, 60 * sector};
}

// Pixels or colours too grey to show a hue never clash. The difference is taken the short way
// round the circle: 350 and 20 degrees are 30 apart, not 330.
bool clashes(const Hue& pixel, const Hue& colour) {
    if (pixel.saturation < kHued || colour.saturation < kStrong) return false;
    const float d = std::abs(pixel.degrees - colour.degrees);
    return std::min(d, 360 - d) > kHueReach;
}

struct Target {
    Rgbf rgb;
    float lightness;
    Hue hue;
};

// Returns the palette entries pixel colour `s` may be drawn with. At least one of `usable` should
// be set, as otherwise entry 0 is returned.
std::bitset<kColours> partners(const Rgbf& s, const std::array<Target, kColours>& targets,
                               std::bitset<kColours> usable) {
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t c = 0; c < kColours; ++c)
        if (usable.test(c) && weighted(s, targets[c].rgb) < best)
            best = weighted(s, targets[c].rgb), nearest = c;
    const float l = lightness(s);
    // A pixel of lightness 100 whose nearest colour has 120 reaches 20 + 48 = 68 either way, from
    // 32 to 168.
    const float reach = std::abs(targets[nearest].lightness - l) + kLightnessMargin;
    const Hue hue = hueOf(s);
    std::bitset<kColours> out;
    // Set outright because the nearest colour may itself clash in hue; the result is thus never
    // empty.
    out.set(nearest);
    for (std::size_t c = 0; c < kColours; ++c)
        if (usable.test(c) && std::abs(targets[c].lightness - l) <= reach &&
            !clashes(hue, targets[c].hue))
            out.set(c);
    return out;
}

} // namespace

Picture ditherToPalette(const img::PngImage& image, const Palette& palette,
                        std::bitset<kColours> usable) {
    Picture picture;
    picture.palette = palette;
    std::array<Target, kColours> targets{};
    for (std::size_t i = 0; i < kColours; ++i) {
        const auto rgb = toRgb8(palette[i]);
        const Rgbf c{float(rgb[0]), float(rgb[1]), float(rgb[2])};
        targets[i] = {c, lightness(c), hueOf(c)};
    }
    const int w = image.width, h = image.height;
    std::vector<Rgbf> source(std::size_t(w) * std::size_t(h));
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = {float(image.rgb[3 * i]), float(image.rgb[3 * i + 1]),
                     float(image.rgb[3 * i + 2])};
    // Errors gather in `work` while `source` stays as it was, so the choice of partners does not
    // drift with the diffused error.
    std::vector<Rgbf> work = source;
    // Shares that fall outside the image are dropped. There is no test for y below 0, as error
    // only goes sideways or down.
    auto spread = [&](int x, int y, const Rgbf& err, float share) {
        if (x < 0 || x >= w || y >= h) return;
        auto& px = work[std::size_t(y) * std::size_t(w) + std::size_t(x)];
        for (std::size_t ch = 0; ch < 3; ++ch) px[ch] += err[ch] * share;
    };
    // Rows and columns beyond the picture's size are not stored, and a smaller image leaves the
    // remaining pixels as they were.
    for (int y = 0; y < h && y < kHeight; ++y) {
        // Odd rows run right to left, and `dir` mirrors the error pattern with them, so error goes
        // only to pixels not yet visited.
        const bool leftward = y % 2 == 1;
        const int dir = leftward ? -1 : 1;
        for (int i = 0; i < w; ++i) {
            const int x = leftward ? w - 1 - i : i;
            const auto at = std::size_t(y) * std::size_t(w) + std::size_t(x);
            const auto allowed = partners(source[at], targets, usable);
            // What the partners cannot show is dropped, or the error would pile up.
            auto px = work[at];
            // Each channel is held to the span of the allowed colours. If their reds run from 40
            // to 200, an accumulated 230 becomes 200 and the other 30 is lost.
            for (std::size_t ch = 0; ch < 3; ++ch) {
                float lo = 255, hi = 0;
                for (std::size_t c = 0; c < kColours; ++c)
                    if (allowed.test(c)) {
                        lo = std::min(lo, targets[c].rgb[ch]);
                        hi = std::max(hi, targets[c].rgb[ch]);
                    }
                px[ch] = std::clamp(px[ch], lo, hi);
            }
            std::size_t best = 0;
            float bestDistance = std::numeric_limits<float>::max();
            for (std::size_t c = 0; c < kColours; ++c) {
                if (!allowed.test(c)) continue;
                const float d = weighted(px, targets[c].rgb);
                if (d < bestDistance) best = c, bestDistance = d;
            }
            if (x < kWidth)
                picture.pixels[std::size_t(y) * kWidth + std::size_t(x)] = std::uint8_t(best);
            // Measured from the clamped value, so only error the partners can make good is passed
            // on. The four shares add up to 16/16.
            const Rgbf err = {px[0] - targets[best].rgb[0], px[1] - targets[best].rgb[1],
                              px[2] - targets[best].rgb[2]};
            spread(x + dir, y, err, 7.0f / 16);
            spread(x - dir, y + 1, err, 3.0f / 16);
            spread(x, y + 1, err, 5.0f / 16);
            spread(x + dir, y + 1, err, 1.0f / 16);
        }
    }
    return picture;
}

} // namespace zk::vgx
