/*
 * Turns the machine's screen into files: scanOut fills a ScreenImage, the encoder makes a palette
 * PNG of it with the given texts, and the result is written to disk. writeShot and writeScreenPng
 * take the name from the caller, while writeScreenshot leaves the number to writeNumberedFile.
 */
#include "host/common/shots.h"

#include <cstdio>

#include "host/common/numbered_file.h"
#include "host/image/atomic_file.h"
#include "host/image/png_encode.h"
#include "platform/scanout.h"

namespace zk {

namespace {
bool writePng(const ScreenImage& image, const std::filesystem::path& path, std::string& error,
              std::span<const PngText> texts) {
    return writeFileAtomically(
        path, encodeIndexedPng(image.width, image.height, image.pixels, image.palette, texts),
        error);
}
} // namespace

std::string shotName(int index) {
    char buf[16];
    // Three digits at least: 7 gives 007, 1000 gives 1000.
    std::snprintf(buf, sizeof buf, "%03d", index);
    return buf;
}

bool writeScreenPng(const Machine& m, const std::filesystem::path& path, std::string& error,
                    std::span<const PngText> texts) {
    ScreenImage image;
    scanOut(m, image);
    return writePng(image, path, error, texts);
}

std::optional<std::filesystem::path> writeScreenshot(const Machine& m,
                                                     const std::filesystem::path& dir,
                                                     std::string& error,
                                                     std::span<const PngText> texts) {
    ScreenImage image;
    scanOut(m, image);
    return writeNumberedFile(
        dir, kScreenshotName,
        encodeIndexedPng(image.width, image.height, image.pixels, image.palette, texts), error);
}

bool writeShot(const Machine& m, const std::filesystem::path& dir, const std::string& name,
               std::string& error, std::span<const PngText> texts) {
    ScreenImage image;
    scanOut(m, image);
    // The PNG goes first: when it fails no text is tried, but when the text fails the PNG stays.
    if (!writePng(image, dir / (name + ".png"), error, texts)) return false;
    // Outside text mode the PNG alone is a success.
    return !image.textMode || writeTextFile(dir / (name + ".txt"), textScreen(m), error);
}

} // namespace zk
