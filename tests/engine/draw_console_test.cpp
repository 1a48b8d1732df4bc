// zelkor-draw runs the engine's routines by name: write-back on stdout, pixels in the PNG.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "imageio/png_reader.h"

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 256> buf;
    while (std::fgets(buf.data(), int(buf.size()), pipe.get())) out += buf.data();
    return out;
}

TEST(DrawConsole, EngineCommands) {
    const fs::path tool = fs::path(ZK_BINARY_DIR) / "bin" / "zelkor-draw";
    if (!fs::exists(tool)) GTEST_SKIP() << "zelkor-draw is not built";
    const fs::path dir = fs::temp_directory_path() / ("zk_draw_engine_" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "engine.zk");
        script << "ZK8x16 rom8x16 0 \"\\xDB\" 100 50 8 0 9\n"
                  "ZK8x16 rom8x16 16 \"\\xDA\" 300 50 8 0 11\n" // OFF moves one glyph on
                  "ZK8x14WS3 \"\\xDB\" 200 0 16 0 10\n"
                  "ZK8x16P rom8x16 0 \"il\" 100 100 8 0 7\n"
                  "ZK16x24P BIGDrop.fnt 1234 \"\" 5 6 16 0 3\n"
                  "LogicBox 0 8 0 15 0 12\n"
                  "PeekWord -16384 7600\n"
                  "DoubleBits 129\n";
    }
    const std::string out = run(tool.string() + " --data " + ZK_SOURCE_DIR "/assets --out " +
                                (dir / "engine.png").string() + " " + (dir / "engine.zk").string());
    EXPECT_EQ(out, "ZK8x16 col=108 row=50\n"
                   "ZK8x16 col=308 row=50\n"
                   "ZK8x14WS3 col=216 row=0\n"
                   "ZK8x16P col=110 row=100\n"
                   "ZK16x24P col=5 row=6\n"
                   "PeekWord = -1\n"
                   "DoubleBits = -16381\n");

    std::string error;
    const auto png = zk::img::readPng((dir / "engine.png").string(), error);
    ASSERT_TRUE(png) << error;
    ASSERT_TRUE(png->hasPalette());
    auto at = [&](int x, int y) {
        return int(png->indices[std::size_t(y) * std::size_t(png->width) + std::size_t(x)]);
    };
    struct Pixel {
        int x, y, colour;
    };
    constexpr Pixel pixels[] = {
        {100, 50, 9},  {107, 65, 9},  {108, 50, 0}, {100, 66, 0}, // solid 8x16 cell
        {300, 50, 11}, {307, 65, 11},                             // via the offset
        {200, 0, 10},  {215, 39, 10}, {200, 1, 0},  {215, 38, 0}, // every third line
        {7, 0, 0},     {8, 0, 12},    {15, 0, 12},  {16, 0, 0},   // LogicBox
    };
    for (const Pixel& p : pixels) EXPECT_EQ(at(p.x, p.y), p.colour) << p.x << "," << p.y;
    fs::remove_all(dir);
}

} // namespace
