// The frames wait in memory as rectangles of colour numbers until finish(), because the
// file's pixel format comes first in it and depends on every colour the animation shows.
// Each frame is then written whichever way is smaller: its rectangle whole (blend "source")
// or only the pixels that change, the rest a transparent entry (blend "over").
#include "host/image/apng_writer.h"

#include <algorithm>
#include <map>
#include <utility>

#include "host/image/deflate.h"
#include "host/image/png_chunks.h"

namespace zk {

namespace {

using png::Bytes;

constexpr int kNone = -1;

// How the file stores a pixel.
struct Layout {
    int depth = 8;
    bool rgb = false;        // 24-bit colour; else palette indices
    int transparent = kNone; // the palette index that leaves the pixel below
    int rowBytes(int width) const { return rgb ? 3 * width : (width * depth + 7) / 8; }
};

// One frame as the file shows it: the stored frame it comes from, the rectangle left of it
// at the file's height, and how long it shows (with the frames that change nothing after it).
struct Shown {
    std::size_t frame = 0;
    ImageRect rect;
    std::uint32_t delayMs = 0;
};

// The file's colours: the first palette as it is, then each colour the frames show that is
// not among them yet.
class Colours {
  public:
    explicit Colours(const Palette16& first) : list_(first.begin(), first.end()) {}

    int indexOf(const Rgb8& c, int number) {
        if (list_[std::size_t(number)] == c) return number;
        if (seen_.empty())
            for (std::size_t i = 0; i < list_.size(); ++i) seen_.emplace(pack(list_[i]), int(i));
        const auto [it, added] = seen_.emplace(pack(c), int(list_.size()));
        if (added) list_.push_back(c);
        return it->second;
    }
    const std::vector<Rgb8>& list() const { return list_; }

  private:
    static std::uint32_t pack(const Rgb8& c) {
        return std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2];
    }
    std::vector<Rgb8> list_;
    std::map<std::uint32_t, int> seen_; // first index of each colour, once one is looked up
};

// A delay in milliseconds as the fraction fcTL takes, in the finest unit that holds it.
std::pair<std::uint16_t, std::uint16_t> delayFraction(std::uint32_t ms) {
    for (const std::uint32_t den : {1000u, 100u, 10u, 1u}) {
        const std::uint64_t num = (std::uint64_t(ms) * den + 500) / 1000;
        if (num <= 0xFFFF) return {std::uint16_t(num), std::uint16_t(den)};
    }
    return {0xFFFF, 1};
}

void putFrameControl(Bytes& out, std::uint32_t sequence, const ImageRect& r, std::uint32_t delayMs,
                     bool over) {
    const std::size_t chunk = png::beginChunk(out, "fcTL");
    png::put32(out, sequence);
    for (const int v : {r.width, r.height, r.x, r.y}) png::put32(out, std::uint32_t(v));
    const auto [num, den] = delayFraction(delayMs);
    png::put16(out, num);
    png::put16(out, den);
    out.push_back(0); // dispose: none, the next frame is laid over this one
    out.push_back(over ? 1 : 0);
    png::endChunk(out, chunk);
}

// Filtered rows (filter 0) of `values`, `width` a row, as `layout` stores them, compressed.
void compressRows(const Layout& layout, const std::vector<std::uint16_t>& values, int width,
                  const std::vector<Rgb8>& colours, Bytes& raw, Bytes& out) {
    const auto w = std::size_t(width);
    const std::size_t rowBytes = std::size_t(layout.rowBytes(width)) + 1;
    const std::size_t rows = values.size() / w;
    raw.assign(rows * rowBytes, 0);
    std::vector<std::uint8_t> bytes(w);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint16_t* src = values.data() + y * w;
        std::uint8_t* dst = raw.data() + y * rowBytes + 1;
        if (layout.rgb) {
            for (std::size_t x = 0; x < w; ++x, dst += 3)
                std::copy_n(colours[src[x]].begin(), 3, dst);
            continue;
        }
        for (std::size_t x = 0; x < w; ++x) bytes[x] = std::uint8_t(src[x]);
        if (layout.depth == 4)
            png::packRow(bytes.data(), w, dst);
        else
            std::copy(bytes.begin(), bytes.end(), dst);
    }
    out.clear();
    appendZlibStream(raw, rowBytes, out);
}

} // namespace

void ApngWriter::begin(int width, int height, std::string text) {
    const bool fits = width > 0 && height > 0;
    width_ = fits ? width : 0;
    height_ = fits ? height : 0;
    text_ = std::move(text);
    std::erase(text_, '\0');
    palettes_.clear();
    frames_.clear();
    last_.clear();
}

bool ApngWriter::addFrame(std::span<const std::uint8_t> colourNumbers, const Palette16& palette,
                          std::uint32_t delayMs) {
    const std::size_t size = std::size_t(width_) * std::size_t(height_);
    if (size == 0 || colourNumbers.size() < size) return false;
    const auto now = colourNumbers.first(size);
    if (png::orOfAll(now.data(), now.size()) > 15) return false;
    if (palettes_.empty() || palettes_.back() != palette) palettes_.push_back(palette);
    Frame frame{{0, 0, width_, height_}, delayMs, palettes_.size() - 1, {}};
    if (frames_.empty()) {
        frame.pixels.assign(now.begin(), now.end());
    } else {
        const Palette16& before = palettes_[lastPalette_];
        frame.rect = changedPixels({last_, before}, {now, palette}, width_, height_, frame.pixels);
    }
    last_.assign(now.begin(), now.end());
    lastPalette_ = frame.palette;
    if (frame.rect.empty()) { // looks the same: the frame before shows longer
        frames_.back().delayMs += delayMs;
        return true;
    }
    frames_.push_back(std::move(frame));
    return true;
}

std::vector<std::uint8_t> ApngWriter::finish(int height) {
    if (frames_.empty()) return {};
    const int rows = height > 0 ? std::min(height, height_) : height_;
    Colours colours(palettes_[frames_[0].palette]);
    // maps[p][c]: the file's index for colour number c of palette p, once a frame shows it.
    std::vector<std::array<int, 16>> maps(palettes_.size());
    for (auto& map : maps) map.fill(kNone);
    const auto indexOf = [&](std::size_t p, std::uint8_t c) {
        int& index = maps[p][c];
        if (index == kNone) index = colours.indexOf(palettes_[p][c], c);
        return index;
    };

    // What each frame shows above the cut, as tight as its changes there.
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        int top = rows, bottom = -1, left = width_, right = -1;
        for (int y = 0; y < f.rect.height && f.rect.y + y < rows; ++y)
            for (int x = 0; x < f.rect.width; ++x) {
                const std::uint8_t v = f.pixels[std::size_t(y * f.rect.width + x)];
                if (v == kKeepPixel) continue;
                indexOf(f.palette, v);
                top = std::min(top, y), bottom = y;
                left = std::min(left, x), right = std::max(right, x);
            }
        if (i == 0) {
            shown.push_back({0, {0, 0, width_, rows}, f.delayMs});
        } else if (bottom < 0) {
            shown.back().delayMs += f.delayMs;
        } else {
            const ImageRect r{f.rect.x + left, f.rect.y + top, right - left + 1, bottom - top + 1};
            shown.push_back({i, r, f.delayMs});
        }
    }

    // The first palette's 16 colours fill four bits; eight leave room for a transparent
    // entry, which may save more than the wider pixels cost.
    const int count = int(colours.list().size());
    std::vector<Layout> layouts;
    if (count == 16) layouts.push_back({4, false, kNone});
    if (count <= 256) layouts.push_back({8, false, count < 256 ? count : kNone});
    if (count > 256) layouts.push_back({8, true, kNone});

    // The frames in each layout; the smallest is kept.
    Bytes best, body, raw, whole, changes;
    Layout chosen;
    bool chosenUsesTransparency = false;
    for (const Layout& layout : layouts) {
        body.clear();
        bool usesTransparency = false;
        std::vector<std::uint16_t> canvas(std::size_t(width_) * std::size_t(rows));
        std::vector<std::uint16_t> rect, over;
        std::uint32_t sequence = 0;
        for (const Shown& s : shown) {
            const Frame& f = frames_[s.frame];
            const ImageRect& r = s.rect;
            rect.clear();
            over.clear();
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x) {
                    const std::uint8_t v =
                        f.pixels[std::size_t((y - f.rect.y) * f.rect.width + x - f.rect.x)];
                    std::uint16_t& c = canvas[std::size_t(y * width_ + x)];
                    const bool keep = v == kKeepPixel;
                    if (!keep) c = std::uint16_t(maps[f.palette][v]);
                    rect.push_back(c);
                    if (layout.transparent != kNone)
                        over.push_back(keep ? std::uint16_t(layout.transparent) : c);
                }
            compressRows(layout, rect, r.width, colours.list(), raw, whole);
            const bool first = sequence == 0;
            bool useOver = false;
            if (!first && layout.transparent != kNone) {
                compressRows(layout, over, r.width, colours.list(), raw, changes);
                useOver = changes.size() < whole.size();
            }
            usesTransparency = usesTransparency || useOver;
            putFrameControl(body, sequence++, r, s.delayMs, useOver);
            const std::size_t chunk = png::beginChunk(body, first ? "IDAT" : "fdAT");
            if (!first) png::put32(body, sequence++);
            const Bytes& data = useOver ? changes : whole;
            body.insert(body.end(), data.begin(), data.end());
            png::endChunk(body, chunk);
        }
        if (best.empty() || body.size() < best.size()) {
            std::swap(best, body);
            chosen = layout;
            chosenUsesTransparency = usesTransparency;
        }
    }

    Bytes out;
    out.reserve(best.size() + 3 * colours.list().size() + text_.size() + 128);
    png::appendSignature(out);
    std::size_t chunk = png::beginChunk(out, "IHDR");
    png::put32(out, std::uint32_t(width_));
    png::put32(out, std::uint32_t(rows));
    // bit depth, colour type (2 RGB, 3 palette), deflate, filter method 0, no interlace
    out.insert(out.end(), {std::uint8_t(chosen.depth), std::uint8_t(chosen.rgb ? 2 : 3), 0, 0, 0});
    png::endChunk(out, chunk);

    chunk = png::beginChunk(out, "acTL");
    png::put32(out, std::uint32_t(shown.size()));
    png::put32(out, 0); // plays: for ever
    png::endChunk(out, chunk);

    if (!chosen.rgb) {
        chunk = png::beginChunk(out, "PLTE");
        for (const Rgb8& c : colours.list()) out.insert(out.end(), c.begin(), c.end());
        if (chosenUsesTransparency) out.insert(out.end(), 3, 0); // the transparent entry
        png::endChunk(out, chunk);
    }
    if (chosenUsesTransparency) {
        // Opaque up to the transparent entry, which is the last.
        chunk = png::beginChunk(out, "tRNS");
        out.insert(out.end(), std::size_t(chosen.transparent), 255);
        out.push_back(0);
        png::endChunk(out, chunk);
    }
    if (!text_.empty()) {
        chunk = png::beginChunk(out, "tEXt");
        static constexpr char kKeyword[] = "Comment";
        out.insert(out.end(), kKeyword, kKeyword + sizeof kKeyword); // with its terminating 0
        out.insert(out.end(), text_.begin(), text_.end());
        png::endChunk(out, chunk);
    }
    out.insert(out.end(), best.begin(), best.end());
    png::endChunk(out, png::beginChunk(out, "IEND"));
    begin(0, 0);
    return out;
}

} // namespace zk
