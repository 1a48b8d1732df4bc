// Shot encoding: the project's palette-PNG encoder against libpng and zlib on the same
// screens, interleaved in one benchmark. Two baselines: the old shot path (8 bits a pixel,
// libpng's default filters, zlib level 6) and the best simple use of the same libraries for a
// 16-colour screen (4 bits a pixel, no filter, Z_RLE). Every output is decoded once by
// libpng and checked against the screen before timing.
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

void BM_ShotPng(benchmark::State& state, const std::string& name) {
    std::string error;
    const Screen s = loadScreen(name, error);
    if (s.pixels.empty()) {
        state.SkipWithError((name + ": " + error).c_str());
        return;
    }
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
    const auto us = [&](Clock::duration d) {
        return 1e6 * std::chrono::duration<double>(d).count() / double(state.iterations());
    };
    state.counters["us"] = us(oursTime);
    state.counters["old_us"] = us(oldTime);
    state.counters["rle_us"] = us(rleTime);
    state.counters["old_x"] = us(oldTime) / us(oursTime); // how many times faster than the old
    state.counters["rle_x"] = us(rleTime) / us(oursTime);
    state.counters["bytes"] = double(ours.size());
    state.counters["old_bytes"] = double(old.size());
    state.counters["rle_bytes"] = double(rle.size());
}

// A large text screen, a graphics screen, a typical mixed one.
BENCHMARK_CAPTURE(BM_ShotPng, title_page, std::string("04-title-page"));
BENCHMARK_CAPTURE(BM_ShotPng, text_window, std::string("09-text-window"));
BENCHMARK_CAPTURE(BM_ShotPng, renderer_showcase, std::string("05-renderer-showcase"));
BENCHMARK_CAPTURE(BM_ShotPng, chart, std::string("07-chart"));
BENCHMARK_CAPTURE(BM_ShotPng, zoom, std::string("14-zoom"));

} // namespace
} // namespace zk
