// What a palette PNG shows, for the golden sums: its colour numbers, a byte a pixel and rows
// top first, then its palette as RGB triples, on stdout. Sums of these stay put when only the
// encoder changes.
#include <cstdio>
#include <iostream>
#include <string>

#include "imageio/png_reader.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zk_seen_pixels FILE.png\n";
        return 2;
    }
    std::string error;
    const auto png = zk::img::readPng(argv[1], error);
    if (png && !png->hasPalette()) error = "not a palette PNG";
    if (!error.empty()) {
        std::cerr << "zk_seen_pixels: " << argv[1] << ": " << error << '\n';
        return 1;
    }
    std::fwrite(png->indices.data(), 1, png->indices.size(), stdout);
    for (const zk::img::Rgb& c : png->palette) std::fwrite(c.data(), 1, c.size(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
