#include "host/common/shots.h"

#include <cstdio>

#include "host/common/numbered_file.h"
#include "host/image/atomic_file.h"
#include "host/image/png_encode.h"
#include "platform/scanout.h"

namespace zk {

namespace {
bool writePng(const ScreenImage& image, const std::filesystem::path& path, std::string& error) {
    return writeFileAtomically(
        path, encodeIndexedPng(image.width, image.height, image.pixels, image.palette), error);
}

bool writeText(const std::string& text, const std::filesystem::path& path, std::string& error) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return writeFileAtomically(path, std::span(bytes, text.size()), error);
}
} // namespace

std::string shotName(int index) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", index);
    return buf;
}

bool writeScreenPng(const Machine& m, const std::filesystem::path& path, std::string& error) {
    ScreenImage image;
    scanOut(m, image);
    return writePng(image, path, error);
}

std::optional<std::filesystem::path>
writeScreenshot(const Machine& m, const std::filesystem::path& dir, std::string& error) {
    ScreenImage image;
    scanOut(m, image);
    return writeNumberedFile(
        dir, kScreenshotName,
        encodeIndexedPng(image.width, image.height, image.pixels, image.palette), error);
}

bool writeShot(const Machine& m, const std::filesystem::path& dir, const std::string& name,
               std::string& error) {
    ScreenImage image;
    scanOut(m, image);
    if (!writePng(image, dir / (name + ".png"), error)) return false;
    return !image.textMode || writeText(textScreen(m), dir / (name + ".txt"), error);
}

} // namespace zk
