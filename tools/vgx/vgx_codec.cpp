/*
 * Packs a Picture into VGX bytes and unpacks it again, leaving the run coding to EncodeVgx and
 * VgxDecoder. Encoding splits the pixels into planes and flattens the words to bytes; decoding
 * feeds all that follows the palette to a decoder that calls back into PlaneSink, whose planes
 * then become pixels. decodeVgx reports a bad file through paletteValid and planesRead, and the
 * caller decides whether to refuse it.
 */
#include "vgx/vgx_codec.h"

#include <algorithm>

#include "picture/vgx_decoder.h"
#include "picture/vgx_encoder.h"

namespace zk::vgx {

namespace {

// Collects the decoded planes as words.
class PlaneSink : public VgxDecoder::Sink {
  public:
    PlaneSink() {
        for (auto& p : planes) p.assign(kPlaneWords, 0);
    }
    // index counts words while the span holds bytes, low byte first: 34h 12h is stored as 1234h.
    void store(std::uint32_t index, std::span<const std::uint8_t> words) override {
        for (std::size_t i = 0; i + 1 < words.size(); i += 2)
            planes[current][index++] = std::uint16_t(words[i] | (words[i + 1] << 8));
    }
    void fill(std::uint32_t index, std::uint32_t count, std::uint16_t value) override {
        std::fill_n(planes[current].begin() + index, count, value);
    }
    // Moves store and fill on to the next plane. decodeVgx returns the same counter as planesRead,
    // so a plane cut off before its end is not counted, though the words it got are kept.
    void planeDone(int) override { ++current; }

    std::array<Plane, 4> planes;
    std::size_t current = 0;
};

} // namespace

std::vector<std::uint8_t> encodeVgx(const Picture& picture) {
    std::array<std::uint8_t, kPaletteBytes> palette{};
    // Three bytes a colour, so byte 5 is the blue of entry 1. The mask keeps each byte in the
    // range decodeVgx accepts.
    for (std::size_t i = 0; i < kPaletteBytes; ++i)
        palette[i] = std::uint8_t(picture.palette[i / 3][i % 3] & 63);
    std::vector<std::uint8_t> planes;
    planes.reserve(std::size_t(kPlanes) * kPlaneBytes);
    for (const auto& plane : toPlanes(picture.pixels)) {
        for (auto w : plane) {
            planes.push_back(std::uint8_t(w & 0xFF));
            planes.push_back(std::uint8_t(w >> 8));
        }
    }
    return EncodeVgx(palette, planes);
}

DecodeResult decodeVgx(std::span<const std::uint8_t> file) {
    DecodeResult result;
    // A file shorter than the palette fills only the entries it reaches, and the decoder below
    // then gets an empty span.
    const std::size_t paletteBytes = std::min(file.size(), kPaletteBytes);
    for (std::size_t i = 0; i < paletteBytes; ++i) result.picture.palette[i / 3][i % 3] = file[i];
    result.paletteValid =
        paletteBytes == kPaletteBytes && std::all_of(file.begin(), file.begin() + kPaletteBytes,
                                                     [](std::uint8_t b) { return b <= 63; });

    PlaneSink sink;
    VgxDecoder decoder(sink);
    decoder.feed(file.subspan(paletteBytes));
    result.planesRead = int(sink.current);
    result.picture.pixels = fromPlanes(sink.planes);
    return result;
}

} // namespace zk::vgx
