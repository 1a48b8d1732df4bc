// zelkor-draw runs the text window by name: write-back on stdout, the open window in the shot.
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

int colourAt(const zk::img::PngImage& png, int x, int y) {
    return int(png.indices[std::size_t(y) * std::size_t(png.width) + std::size_t(x)]);
}

TEST(DrawConsole, TextBoxShowsTheWindowUntilItsKey) {
    const fs::path tool = fs::path(ZK_BINARY_DIR) / "bin" / "zelkor-draw";
    if (!fs::exists(tool)) GTEST_SKIP() << "zelkor-draw is not built";
    const fs::path dir =
        fs::temp_directory_path() / ("zk_draw_textwin_" + std::to_string(getpid()));
    fs::create_directories(dir / "shots");
    {
        std::ofstream script(dir / "textwin.zk");
        script << "TextBox 14 10 \"abc\" 20 40 4 14 15\n"
                  "TextBox 8 0 \"ab\\xFE"
                  "cd\" 100 100 2 14 15\n";
    }
    const std::string out =
        run(tool.string() + " --data " + ZK_SOURCE_DIR "/assets --keys enter,enter --shots " +
            (dir / "shots").string() + " --out " + (dir / "out.png").string() + " " +
            (dir / "textwin.zk").string());
    EXPECT_EQ(out, "TextBox y=52 width=3\n"
                   "TextBox y=145 width=1\n");

    std::string error;
    const auto open = zk::img::readPng((dir / "shots" / "000.png").string(), error);
    ASSERT_TRUE(open) << error;
    EXPECT_EQ(colourAt(*open, 20, 40), 4);
    EXPECT_EQ(colourAt(*open, 61, 64), 4);
    EXPECT_EQ(colourAt(*open, 62, 64), 0);
    const auto after = zk::img::readPng((dir / "out.png").string(), error);
    ASSERT_TRUE(after) << error;
    EXPECT_EQ(colourAt(*after, 20, 40), 0);
    EXPECT_EQ(colourAt(*after, 100, 100), 0);
    fs::remove_all(dir);
}

} // namespace
