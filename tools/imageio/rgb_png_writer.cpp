/*
 * Writes packed RGB rows to a PNG file through libpng. The size is checked before the file is
 * opened, so a bad request does not truncate an existing file. Failures return false with a
 * message that names the path.
 */
#include "imageio/rgb_png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace zk::img {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

bool writeRgbPng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb,
                 std::string& error) {
    const auto rowBytes = std::size_t(width) * 3;
    // The sign tests come first, so a negative size never reaches the multiplication by height. A
    // longer buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgb.size() < rowBytes * std::size_t(height)) {
        error = path + ": bad image size";
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = path + ": cannot open for writing";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers failure of either create call.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = path + ": out of memory";
        return false;
    }
    // Built before the setjmp, so that a longjmp back to it skips no destructor. libpng wants
    // non-const row pointers but only reads the rows when writing.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(rgb.data() + rowBytes * std::size_t(y));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = path + ": write failed";
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Data may still sit in the stdio buffer, and the closer discards the result of fclose, so a
    // full disk has to be noticed here.
    if (std::fflush(file.get()) != 0) {
        error = path + ": write failed";
        return false;
    }
    return true;
}

} // namespace zk::img
