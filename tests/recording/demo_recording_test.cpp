// The whole demo with the golden key script, recorded: the GIFs repeat byte for byte, end in
// the shots, and recording changes neither a shot nor the virtual time.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "gif_reader.h"

namespace zk {
namespace {

namespace fs = std::filesystem;
using testing::readAll;

struct DemoRun {
    fs::path dir;
    std::string log; // stderr: --log's virtual times and anything the recorder said
};

DemoRun runDemo(const fs::path& root, const std::string& name, bool record) {
    DemoRun r{root / name, {}};
    const std::string keys = readAll(fs::path(ZK_SOURCE_DIR) / "tests/golden/keys.txt");
    std::string command = std::string(ZK_BINARY_DIR) + "/bin/zelkor-demo --headless --log --data " +
                          ZK_SOURCE_DIR "/assets --keys '" + keys.substr(0, keys.find('\n')) +
                          "' --shots " + (r.dir / "shots").string();
    if (record) command += " --record " + (r.dir / "gif").string();
    command += " 2>" + (r.dir / "log").string();
    fs::create_directories(r.dir);
    std::system(command.c_str());
    r.log = readAll(r.dir / "log");
    return r;
}

TEST(DemoRecording, RepeatsEndsInTheShotsAndChangesNothingElse) {
    const fs::path root = fs::temp_directory_path() / ("zk_demo_rec_" + std::to_string(getpid()));
    fs::remove_all(root);
    const DemoRun a = runDemo(root, "a", true), b = runDemo(root, "b", true),
                  plain = runDemo(root, "plain", false);
    EXPECT_EQ(a.log, plain.log);
    int gifs = 0;
    for (const auto& entry : fs::directory_iterator(plain.dir / "shots"))
        EXPECT_EQ(readAll(entry.path()), readAll(a.dir / "shots" / entry.path().filename()))
            << entry.path().filename();
    for (const auto& entry : fs::directory_iterator(a.dir / "gif")) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        EXPECT_EQ(readAll(entry.path()), readAll(b.dir / "gif" / name));
        std::string error;
        auto gif = testing::playGif(entry.path().string(), error);
        ASSERT_TRUE(gif) << error;
        auto shot = img::readPng(
            (a.dir / "shots" / entry.path().filename().replace_extension(".png")).string(), error);
        ASSERT_TRUE(shot) << error;
        EXPECT_EQ(testing::lastFrameDiffers(*gif, *shot), "");
        ++gifs;
    }
    // Every scene moves or builds visibly during its wait.
    EXPECT_GE(gifs, 31);
    fs::remove_all(root);
}

} // namespace
} // namespace zk
