/*
 * Scans the machine's screen out and writes it as an indexed PNG, with a text file of the same
 * name beside it in text mode.
 */
#include "host/shots.h"

#include <cstdio>
#include <fstream>

#include "host/png_writer.h"
#include "platform/scanout.h"

namespace zk {

std::string shotName(int index) {
    char buf[16];
    // Zero padding keeps names in typing order up to 999: 7 gives "007", while 1000 gives "1000".
    std::snprintf(buf, sizeof buf, "%03d", index);
    return buf;
}

bool writeScreenPng(const Machine& m, const std::filesystem::path& path, std::string& error) {
    ScreenImage image;
    scanOut(m, image);
    return writeIndexedPng(path.string(), image.width, image.height, image.pixels, image.palette,
                           &error);
}

bool writeShot(const Machine& m, const std::filesystem::path& dir, const std::string& name,
               std::string& error) {
    // Taking an error code keeps create_directories from throwing; a directory that could not be
    // made is left for the PNG write to report.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    ScreenImage image;
    scanOut(m, image);
    if (!writeIndexedPng((dir / (name + ".png")).string(), image.width, image.height, image.pixels,
                         image.palette, &error))
        return false;
    if (image.textMode) {
        std::ofstream txt(dir / (name + ".txt"), std::ios::binary);
        txt << textScreen(m);
        if (!txt) {
            error = (dir / (name + ".txt")).string() + ": cannot write";
            return false;
        }
    }
    return true;
}

} // namespace zk
