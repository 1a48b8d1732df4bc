// A whole screen as one GIF frame: the project's LZW encoder against giflib's on the same
// screens (the README's shots), interleaved in one benchmark, x_giflib giflib's time over
// ours. Both write into memory; giflib's image data is checked byte for byte against ours
// before timing.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <chrono>
#include <string>
#include <vector>

#include "host/image/gif_lzw.h"
#include "imageio/png_reader.h"

namespace zk {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

int appendBytes(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

// The file as giflib writes it: a 32-entry table, one frame of the whole screen.
bool giflibEncode(const img::PngImage& s, Bytes& line, Bytes& out) {
    out.clear();
    int code = 0;
    GifFileType* gif = EGifOpen(&out, appendBytes, &code);
    if (!gif) return false;
    std::vector<GifColorType> colours(32);
    ColorMapObject* map = GifMakeMapObject(32, colours.data());
    bool ok = EGifPutScreenDesc(gif, s.width, s.height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, s.width, s.height, false, nullptr) == GIF_OK;
    line.resize(std::size_t(s.width));
    for (int y = 0; ok && y < s.height; ++y) {
        std::copy_n(s.indices.begin() + std::ptrdiff_t(y) * s.width, s.width, line.begin());
        ok = EGifPutLine(gif, line.data(), s.width) == GIF_OK;
    }
    GifFreeMapObject(map);
    return EGifCloseFile(gif, &code) == GIF_OK && ok;
}

// The image data as a GIF frame holds it: code size, sub-blocks, the empty one.
void oursEncode(GifLzw& lzw, const img::PngImage& s, Bytes& out) {
    const std::span<const std::uint8_t> codes = lzw.encode(s.indices);
    out.assign(1, GifLzw::kMinCodeSize);
    for (std::size_t from = 0; from < codes.size(); from += 255) {
        const std::size_t size = std::min<std::size_t>(255, codes.size() - from);
        out.push_back(std::uint8_t(size));
        out.insert(out.end(), codes.begin() + std::ptrdiff_t(from),
                   codes.begin() + std::ptrdiff_t(from + size));
    }
    out.push_back(0);
}

void BM_GifFrame(benchmark::State& state, const std::string& name) {
    std::string error;
    const auto screen = img::readPng(ZK_SOURCE_DIR "/docs/screens/" + name + ".png", error);
    if (!screen || !screen->hasPalette()) {
        state.SkipWithError((name + ": " + error).c_str());
        return;
    }
    GifLzw lzw;
    Bytes ours, theirs, line;
    oursEncode(lzw, *screen, ours);
    // Header, screen descriptor, 32-entry table, image descriptor: then the image data.
    constexpr std::size_t kDataAt = 6 + 7 + 32 * 3 + 10;
    if (!giflibEncode(*screen, line, theirs) || theirs.size() < kDataAt + ours.size() ||
        !std::equal(ours.begin(), ours.end(), theirs.begin() + kDataAt)) {
        state.SkipWithError("giflib's image data differs from ours");
        return;
    }
    Clock::duration oursTime{}, theirTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        oursEncode(lzw, *screen, ours);
        benchmark::DoNotOptimize(ours.data());
        const auto t1 = Clock::now();
        giflibEncode(*screen, line, theirs);
        benchmark::DoNotOptimize(theirs.data());
        const auto t2 = Clock::now();
        oursTime += t1 - t0;
        theirTime += t2 - t1;
    }
    const auto us = [&](Clock::duration d) {
        return 1e6 * std::chrono::duration<double>(d).count() / double(state.iterations());
    };
    state.counters["us"] = us(oursTime);
    state.counters["giflib_us"] = us(theirTime);
    state.counters["x_giflib"] = us(theirTime) / us(oursTime);
    state.counters["bytes"] = double(ours.size());
}

// A large text screen, a graphics screen, a typical mixed one.
BENCHMARK_CAPTURE(BM_GifFrame, title_page, std::string("04-title-page"));
BENCHMARK_CAPTURE(BM_GifFrame, text_window, std::string("09-text-window"));
BENCHMARK_CAPTURE(BM_GifFrame, renderer_showcase, std::string("05-renderer-showcase"));
BENCHMARK_CAPTURE(BM_GifFrame, chart, std::string("07-chart"));
BENCHMARK_CAPTURE(BM_GifFrame, zoom, std::string("14-zoom"));

} // namespace
} // namespace zk
