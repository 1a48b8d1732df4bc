#include "imageio/png_reader.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace zk::img {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct ReadStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadStruct() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

std::vector<std::uint8_t> readRows(png_structp png, std::size_t rowBytes, int height) {
    std::vector<std::uint8_t> data(rowBytes * std::size_t(height));
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rows[std::size_t(y)] = data.data() + rowBytes * std::size_t(y);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return data;
}

} // namespace

std::optional<PngImage> readPng(const std::string& path, std::string& error) {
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
    ReadStruct rs;
    rs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (rs.png) rs.info = png_create_info_struct(rs.png);
    if (!rs.png || !rs.info) {
        error = path + ": out of memory";
        return std::nullopt;
    }
    if (setjmp(png_jmpbuf(rs.png))) {
        error = path + ": damaged PNG data, or larger than " + std::to_string(kLargestPngSide) +
                "x" + std::to_string(kLargestPngSide);
        return std::nullopt;
    }
    png_init_io(rs.png, file.get());
    png_set_sig_bytes(rs.png, 8);
    png_set_user_limits(rs.png, kLargestPngSide, kLargestPngSide);
    png_read_info(rs.png, rs.info);

    PngImage image;
    image.width = int(png_get_image_width(rs.png, rs.info));
    image.height = int(png_get_image_height(rs.png, rs.info));
    const auto pixels = std::size_t(image.width) * std::size_t(image.height);

    if (png_get_color_type(rs.png, rs.info) == PNG_COLOR_TYPE_PALETTE) {
        png_colorp plte = nullptr;
        int count = 0;
        png_get_PLTE(rs.png, rs.info, &plte, &count);
        for (int i = 0; i < count; ++i)
            image.palette.push_back({plte[i].red, plte[i].green, plte[i].blue});
        png_set_packing(rs.png); // one index a byte
        png_read_update_info(rs.png, rs.info);
        image.indices = readRows(rs.png, std::size_t(image.width), image.height);
        image.rgb.resize(pixels * 3);
        for (std::size_t i = 0; i < pixels; ++i) {
            const auto index = image.indices[i];
            const Rgb c = index < image.palette.size() ? image.palette[index] : Rgb{0, 0, 0};
            for (std::size_t k = 0; k < 3; ++k) image.rgb[3 * i + k] = c[k];
        }
        return image;
    }

    png_set_expand(rs.png);
    png_set_strip_16(rs.png);
    png_set_strip_alpha(rs.png);
    png_set_gray_to_rgb(rs.png);
    png_read_update_info(rs.png, rs.info);
    image.rgb = readRows(rs.png, std::size_t(image.width) * 3, image.height);
    return image;
}

} // namespace zk::img
