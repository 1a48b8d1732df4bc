#include "imageio/png_reader.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace zk::img {

namespace {

// What the decoding function hands back: plain data only, in malloc'd memory.
struct DecodedPng {
    png_uint_32 width;
    png_uint_32 height;
    int indexed; // rows hold palette indices, one a byte; otherwise RGB triples
    int paletteCount;
    png_color palette[256];
    unsigned char* pixels; // the rows, top first, freed by the caller
    png_bytep* rows;       // into pixels, for libpng
};

} // namespace

// libpng reports errors by longjmp to the setjmp below, which in C++ is defined only when no
// object with a destructor lives in the frames it skips. So everything that runs under it is
// plain C: trivially destructible locals set before the setjmp, and storage reached through
// `out`, which outlives the jump and is freed after it.
extern "C" {
static int zkDecodePng(std::FILE* file, DecodedPng* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    out->pixels = nullptr;
    out->rows = nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return 0;
    }
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_set_user_limits(png, kLargestPngSide, kLargestPngSide);
    png_read_info(png, info);
    out->width = png_get_image_width(png, info);
    out->height = png_get_image_height(png, info);
    out->indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    out->paletteCount = 0;
    if (out->indexed) {
        png_colorp plte = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &plte, &count);
        if (count > 256) count = 256;
        for (int i = 0; i < count; ++i) out->palette[i] = plte[i];
        out->paletteCount = count;
        png_set_packing(png); // one index a byte
    } else {
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_strip_alpha(png);
        png_set_gray_to_rgb(png);
    }
    png_read_update_info(png, info);
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    // The user limits keep both sides at most kLargestPngSide, so this cannot overflow.
    out->pixels = static_cast<unsigned char*>(std::malloc(rowBytes * out->height));
    out->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * out->height));
    if (!out->pixels || !out->rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < out->height; ++y) out->rows[y] = out->pixels + rowBytes * y;
    png_read_image(png, out->rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return 1;
}
}

std::optional<PngImage> readPng(const std::string& path, std::string& error) {
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = path + ": cannot open";
        return std::nullopt;
    }
    png_byte signature[8] = {};
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        error = path + ": not a PNG file";
        return std::nullopt;
    }
    DecodedPng decoded{};
    const bool ok = zkDecodePng(file.get(), &decoded) != 0;
    struct Freer {
        void operator()(void* p) const { std::free(p); }
    };
    const std::unique_ptr<unsigned char, Freer> rows(decoded.pixels);
    const std::unique_ptr<png_bytep, Freer> rowPointers(decoded.rows);
    if (!ok) {
        error = path + ": damaged PNG data, or larger than " + std::to_string(kLargestPngSide) +
                "x" + std::to_string(kLargestPngSide);
        return std::nullopt;
    }

    PngImage image;
    image.width = int(decoded.width);
    image.height = int(decoded.height);
    const auto pixels = std::size_t(image.width) * std::size_t(image.height);
    if (!decoded.indexed) {
        image.rgb.assign(rows.get(), rows.get() + pixels * 3);
        return image;
    }
    for (int i = 0; i < decoded.paletteCount; ++i)
        image.palette.push_back(
            {decoded.palette[i].red, decoded.palette[i].green, decoded.palette[i].blue});
    image.indices.assign(rows.get(), rows.get() + pixels);
    image.rgb.resize(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i) {
        const auto index = image.indices[i];
        const Rgb c = index < image.palette.size() ? image.palette[index] : Rgb{0, 0, 0};
        for (std::size_t k = 0; k < 3; ++k) image.rgb[3 * i + k] = c[k];
    }
    return image;
}

} // namespace zk::img
