// Image encoding on the README's screens, each against libraries doing the same work,
// interleaved in one benchmark.
// - Shots: the project's palette-PNG encoder against libpng and zlib. Two baselines: the old
//   shot path (8 bits a pixel, libpng's default filters, zlib level 6) and the best simple use
//   of the same libraries for a 16-colour screen (4 bits a pixel, no filter, Z_RLE). Every
//   output is decoded once by libpng and checked against the screen before timing.
// - A whole screen as one GIF frame: the project's LZW encoder against giflib's, both into
//   memory; giflib's image data is checked byte for byte against ours before timing.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/image/gif_lzw.h"
#include "host/image/png_encode.h"
#include "imageio/png_reader.h"

namespace zk {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Screen {
    std::string name;
    int width = 0, height = 0;
    Bytes pixels;
    std::vector<Rgb8> palette;
};

// README screenshots of the demo (palette PNGs): real screens, text and graphics.
Screen loadScreen(const std::string& name, std::string& error) {
    Screen s{.name = name};
    const auto image = img::readPng(ZK_SOURCE_DIR "/docs/screens/" + name + ".png", error);
    if (!image || !image->hasPalette()) return s;
    s.width = image->width;
    s.height = image->height;
    s.pixels = image->indices;
    s.palette.assign(image->palette.begin(), image->palette.end());
    return s;
}

struct LibpngSettings {
    int bitDepth;
    int filters; // 0: libpng's choice (none for palette images)
    int strategy;
};
constexpr LibpngSettings kOldPath{8, 0, Z_DEFAULT_STRATEGY};
constexpr LibpngSettings kRle{4, PNG_FILTER_NONE, Z_RLE};

void appendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// The rows are packed into `rows` first when 4 bits a pixel, as the encoder does itself.
bool libpngEncode(const Screen& s, LibpngSettings settings, Bytes& rowsBuffer, Bytes& out) {
    const auto w = std::size_t(s.width);
    const std::size_t rowBytes = settings.bitDepth == 4 ? (w + 1) / 2 : w;
    rowsBuffer.assign(rowBytes * std::size_t(s.height), 0);
    std::vector<png_bytep> rows(std::size_t(s.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const std::uint8_t* src = s.pixels.data() + y * w;
        std::uint8_t* dst = rowsBuffer.data() + y * rowBytes;
        rows[y] = dst;
        if (settings.bitDepth == 8) {
            std::copy(src, src + w, dst);
            continue;
        }
        for (std::size_t x = 0; x < w; ++x) dst[x / 2] |= std::uint8_t(src[x] << (x % 2 ? 0 : 4));
    }
    std::vector<png_color> plte;
    for (const auto& c : s.palette) plte.push_back({c[0], c[1], c[2]});

    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_compression_level(png, 6);
    png_set_compression_strategy(png, settings.strategy);
    if (settings.filters) png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.filters);
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), settings.bitDepth,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, plte.data(), int(plte.size()));
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Decodes with libpng (through a file: the reader takes a path) and compares.
bool decodesTo(const Bytes& file, const Screen& s) {
    const auto path = std::filesystem::temp_directory_path() / "zk_bench_png.png";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    std::string error;
    const auto image = img::readPng(path.string(), error);
    std::filesystem::remove(path);
    return image && image->width == s.width && image->height == s.height &&
           image->indices == s.pixels &&
           std::equal(s.palette.begin(), s.palette.end(), image->palette.begin(),
                      image->palette.end());
}

using Clock = std::chrono::steady_clock;

double microsecondsEach(Clock::duration total, const benchmark::State& state) {
    return 1e6 * std::chrono::duration<double>(total).count() / double(state.iterations());
}

// The screen `name`, or none with the benchmark skipped.
Screen screenOrSkip(benchmark::State& state, const std::string& name) {
    std::string error;
    Screen s = loadScreen(name, error);
    if (s.pixels.empty()) state.SkipWithError((name + ": " + error).c_str());
    return s;
}

void BM_ShotPng(benchmark::State& state, const std::string& name) {
    const Screen s = screenOrSkip(state, name);
    if (s.pixels.empty()) return;
    Bytes ours, old, rle, rows;
    const auto encodeOurs = [&] {
        ours = encodeIndexedPng(s.width, s.height, s.pixels, s.palette);
    };
    encodeOurs();
    if (!libpngEncode(s, kOldPath, rows, old) || !libpngEncode(s, kRle, rows, rle) ||
        !decodesTo(ours, s) || !decodesTo(old, s) || !decodesTo(rle, s)) {
        state.SkipWithError("an encoding does not decode to the screen");
        return;
    }
    Clock::duration oursTime{}, oldTime{}, rleTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        encodeOurs();
        benchmark::DoNotOptimize(ours.data());
        const auto t1 = Clock::now();
        libpngEncode(s, kOldPath, rows, old);
        benchmark::DoNotOptimize(old.data());
        const auto t2 = Clock::now();
        libpngEncode(s, kRle, rows, rle);
        benchmark::DoNotOptimize(rle.data());
        const auto t3 = Clock::now();
        oursTime += t1 - t0;
        oldTime += t2 - t1;
        rleTime += t3 - t2;
    }
    const auto us = [&](Clock::duration d) { return microsecondsEach(d, state); };
    state.counters["us"] = us(oursTime);
    state.counters["old_us"] = us(oldTime);
    state.counters["rle_us"] = us(rleTime);
    state.counters["old_x"] = us(oldTime) / us(oursTime); // how many times faster than the old
    state.counters["rle_x"] = us(rleTime) / us(oursTime);
    state.counters["bytes"] = double(ours.size());
    state.counters["old_bytes"] = double(old.size());
    state.counters["rle_bytes"] = double(rle.size());
}

int appendGifBytes(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

// The file as giflib writes it: a 32-entry table, one frame of the whole screen.
bool giflibEncode(const Screen& s, Bytes& line, Bytes& out) {
    out.clear();
    int code = 0;
    GifFileType* gif = EGifOpen(&out, appendGifBytes, &code);
    if (!gif) return false;
    std::vector<GifColorType> colours(GifLzw::kSymbols);
    ColorMapObject* map = GifMakeMapObject(GifLzw::kSymbols, colours.data());
    bool ok = EGifPutScreenDesc(gif, s.width, s.height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, s.width, s.height, false, nullptr) == GIF_OK;
    line.resize(std::size_t(s.width));
    for (int y = 0; ok && y < s.height; ++y) {
        // giflib masks the line in place, so it gets a copy.
        std::copy_n(s.pixels.begin() + std::ptrdiff_t(y) * s.width, s.width, line.begin());
        ok = EGifPutLine(gif, line.data(), s.width) == GIF_OK;
    }
    GifFreeMapObject(map);
    return EGifCloseFile(gif, &code) == GIF_OK && ok;
}

// The image data as a GIF frame holds it.
void lzwEncode(GifLzw& lzw, const Screen& s, Bytes& out) {
    out.assign(1, GifLzw::kMinCodeSize);
    appendSubBlocks(out, lzw.encode(s.pixels));
}

void BM_GifFrame(benchmark::State& state, const std::string& name) {
    const Screen s = screenOrSkip(state, name);
    if (s.pixels.empty()) return;
    GifLzw lzw;
    Bytes ours, theirs, line;
    lzwEncode(lzw, s, ours);
    // Header, screen descriptor, the table, image descriptor: then the image data.
    constexpr std::size_t kDataAt = 6 + 7 + GifLzw::kSymbols * 3 + 10;
    if (!giflibEncode(s, line, theirs) || theirs.size() < kDataAt + ours.size() ||
        !std::equal(ours.begin(), ours.end(), theirs.begin() + kDataAt)) {
        state.SkipWithError("giflib's image data differs from ours");
        return;
    }
    Clock::duration oursTime{}, theirTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        lzwEncode(lzw, s, ours);
        benchmark::DoNotOptimize(ours.data());
        const auto t1 = Clock::now();
        giflibEncode(s, line, theirs);
        benchmark::DoNotOptimize(theirs.data());
        const auto t2 = Clock::now();
        oursTime += t1 - t0;
        theirTime += t2 - t1;
    }
    const auto us = [&](Clock::duration d) { return microsecondsEach(d, state); };
    state.counters["us"] = us(oursTime);
    state.counters["giflib_us"] = us(theirTime);
    state.counters["x_giflib"] = us(theirTime) / us(oursTime);
    state.counters["bytes"] = double(ours.size());
}

// A large text screen, a graphics screen, typical mixed ones.
constexpr std::pair<const char*, const char*> kScreens[] = {
    {"title_page", "04-title-page"},
    {"text_window", "09-text-window"},
    {"renderer_showcase", "05-renderer-showcase"},
    {"chart", "07-chart"},
    {"zoom", "14-zoom"},
};
[[maybe_unused]] const bool kRegistered = [] {
    for (const auto& [label, file] : kScreens) {
        benchmark::RegisterBenchmark(("BM_ShotPng/" + std::string(label)).c_str(), BM_ShotPng,
                                     std::string(file));
        benchmark::RegisterBenchmark(("BM_GifFrame/" + std::string(label)).c_str(), BM_GifFrame,
                                     std::string(file));
    }
    return true;
}();

} // namespace
} // namespace zk
