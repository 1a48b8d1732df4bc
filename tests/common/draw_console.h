// Runs zelkor-draw on a script and reads back what it printed and drew.
#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "imageio/png_reader.h"

namespace zk::testing {

struct DrawRun {
    bool toolBuilt = false;
    std::string out;                     // stdout: one line per written-back call
    std::filesystem::path dir;           // scratch folder: out.png, shots/
    std::optional<img::PngImage> screen; // the final screen

    ~DrawRun() {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    int at(int x, int y) const { return colourAt(*screen, x, y); }
    static int colourAt(const img::PngImage& png, int x, int y) {
        return int(png.indices[std::size_t(y) * std::size_t(png.width) + std::size_t(x)]);
    }
};

// `options` go before the script (e.g. "--keys enter --shots"); "--shots" gets DIR/shots.
inline void runDraw(DrawRun& run, const std::string& name, const std::string& script,
                    std::string options = {}) {
    namespace fs = std::filesystem;
    const fs::path tool = fs::path(ZK_BINARY_DIR) / "bin" / "zelkor-draw";
    run.toolBuilt = fs::exists(tool);
    if (!run.toolBuilt) return;
    run.dir = fs::temp_directory_path() / ("zk_draw_" + name + "_" + std::to_string(getpid()));
    fs::create_directories(run.dir / "shots");
    std::ofstream(run.dir / "script.zk") << script;
    if (auto pos = options.find("--shots"); pos != std::string::npos) {
        // Appending rather than `" " + path`: GCC 12 at -O3 warns falsely (-Wrestrict) on that.
        std::string shots = " ";
        shots += (run.dir / "shots").string();
        options.insert(pos + 7, shots);
    }
    const std::string command = tool.string() + " --data " ZK_SOURCE_DIR "/assets " + options +
                                " --out " + (run.dir / "out.png").string() + " " +
                                (run.dir / "script.zk").string();
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return;
    std::array<char, 256> buf;
    while (std::fgets(buf.data(), int(buf.size()), pipe.get())) run.out += buf.data();
    pipe.reset();
    std::string error;
    run.screen = img::readPng((run.dir / "out.png").string(), error);
}

} // namespace zk::testing
