// Palette PNGs without zlib or libpng, so every build (the browser one too) writes the
// same bytes. Filter type 0 on every row: the deflate's row-above match does the work of
// the Up filter, and one fixed choice keeps the output stable.
#include "host/image/png_encode.h"

#include <algorithm>

#include "host/image/deflate.h"
#include "host/image/png_chunks.h"

namespace zk {

std::vector<std::uint8_t> encodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> pixels,
                                           std::span<const Rgb8> palette,
                                           std::span<const PngText> texts) {
    using namespace png;
    if (width <= 0 || height <= 0 || palette.empty() || palette.size() > 256) return {};
    const auto w = std::size_t(width), h = std::size_t(height);
    if (std::uint64_t(width) * std::uint64_t(height) > pixels.size()) return {};

    const auto image = pixels.first(w * h);
    const bool packed = palette.size() <= 16 && orOfAll(image.data(), image.size()) < 16;
    const std::size_t rowBytes = packed ? (w + 1) / 2 : w;

    // The filtered image: a filter byte (0) before each row, two pixels a byte when packed.
    Bytes raw(h * (rowBytes + 1), 0);
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* src = image.data() + y * w;
        std::uint8_t* dst = raw.data() + y * (rowBytes + 1) + 1;
        if (packed)
            packRow(src, w, dst);
        else
            std::copy(src, src + w, dst);
    }

    Bytes out;
    out.reserve(8 + 64 + 3 * palette.size() + raw.size() / 8);
    appendSignature(out);
    std::size_t chunk = beginChunk(out, "IHDR");
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height));
    // bit depth, colour type 3 (palette), deflate, filter method 0, no interlace
    out.insert(out.end(), {std::uint8_t(packed ? 4 : 8), 3, 0, 0, 0});
    endChunk(out, chunk);

    chunk = beginChunk(out, "PLTE");
    for (const Rgb8& c : palette) out.insert(out.end(), c.begin(), c.end());
    endChunk(out, chunk);

    chunk = beginChunk(out, "IDAT");
    appendZlibStream(raw, rowBytes + 1, out);
    endChunk(out, chunk);

    for (const PngText& t : texts) {
        const auto hasZero = [](const std::string& s) { return s.find('\0') != s.npos; };
        if (t.keyword.empty() || t.keyword.size() > 79 || hasZero(t.keyword) || hasZero(t.text))
            continue;
        chunk = beginChunk(out, "tEXt");
        out.insert(out.end(), t.keyword.begin(), t.keyword.end());
        out.push_back(0);
        out.insert(out.end(), t.text.begin(), t.text.end());
        endChunk(out, chunk);
    }
    endChunk(out, beginChunk(out, "IEND"));
    return out;
}

} // namespace zk
