// The whole demo with the golden key script, recorded: the recordings repeat byte for byte,
// begin after the screen the key before left and end in the shots, GIF and animated PNG show
// the same pictures, and recording changes neither a shot nor the virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include <unistd.h>

#include "recording_reader.h"

namespace zk {
namespace {

namespace fs = std::filesystem;
using testing::readAll;

struct DemoRun {
    fs::path dir;
    std::string log; // stderr: --log's virtual times and anything the recorder said
};

// `record`: the --record options after the directory; none: no recording.
DemoRun runDemo(const fs::path& root, const std::string& name,
                std::optional<std::string> record = {}) {
    DemoRun r{root / name, {}};
    const std::string keys = readAll(fs::path(ZK_SOURCE_DIR) / "tests/golden/keys.txt");
    std::string command = std::string(ZK_BINARY_DIR) + "/bin/zelkor-demo --headless --log --data " +
                          ZK_SOURCE_DIR "/assets --keys '" + keys.substr(0, keys.find('\n')) +
                          "' --shots " + (r.dir / "shots").string();
    if (record) command += " --record " + (r.dir / "rec").string() + " " + *record;
    command += " 2>" + (r.dir / "log").string();
    fs::create_directories(r.dir);
    std::system(command.c_str());
    r.log = readAll(r.dir / "log");
    return r;
}

testing::Pictures picturesOf(const fs::path& path) {
    std::string error;
    auto p = testing::picturesOf(path, error);
    EXPECT_TRUE(p) << error;
    return p.value_or(testing::Pictures{});
}

TEST(DemoRecording, RepeatsEndsInTheShotsAndChangesNothingElse) {
    const fs::path root = fs::temp_directory_path() / ("zk_demo_rec_" + std::to_string(getpid()));
    fs::remove_all(root);
    const DemoRun a = runDemo(root, "a", "--record-format gif"), b = runDemo(root, "b", ""),
                  apng = runDemo(root, "apng", "--record-format apng"),
                  plain = runDemo(root, "plain");
    EXPECT_EQ(a.log, plain.log);
    EXPECT_EQ(apng.log, plain.log);
    for (const auto& entry : fs::directory_iterator(plain.dir / "shots"))
        EXPECT_TRUE(readAll(entry.path()) == readAll(a.dir / "shots" / entry.path().filename()))
            << entry.path().filename();
    // The shots in order (000, 001, ..., final): each recording ends in its own and begins
    // after the one before.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(a.dir / "shots"))
        if (entry.path().extension() == ".png") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    int recordings = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[k];
        const fs::path gif = a.dir / "rec" / (name + ".gif");
        if (!fs::exists(gif)) continue;
        SCOPED_TRACE(name);
        EXPECT_TRUE(readAll(gif) == readAll(b.dir / "rec" / gif.filename()))
            << "not the same bytes, or gif not the default";
        std::string error;
        auto played = testing::playGif(gif.string(), error);
        ASSERT_TRUE(played) << error;
        auto shot = img::readPng((a.dir / "shots" / (name + ".png")).string(), error);
        ASSERT_TRUE(shot) << error;
        EXPECT_EQ(testing::lastFrameDiffers(*played, *shot), "");

        const testing::Pictures fromGif = picturesOf(gif);
        const testing::Pictures fromApng = picturesOf(apng.dir / "rec" / (name + ".apng"));
        EXPECT_TRUE(fromGif.shown == fromApng.shown) << "the two formats show other pictures";
        EXPECT_NEAR(fromGif.totalMs, fromApng.totalMs, 10.0 * double(fromGif.shown.size()));
        if (k > 0 && !fromGif.shown.empty()) {
            auto before = img::readPng((a.dir / "shots" / (names[k - 1] + ".png")).string(), error);
            ASSERT_TRUE(before) << error;
            testing::Played first{shot->width, shot->height, false, {}, fromGif.shown.front()};
            if (before->height == shot->height) {
                EXPECT_NE(testing::pictureDiffers(first, *before), "")
                    << "begins on the shot before";
            }
        }
        ++recordings;
    }
    // Every scene moves or builds visibly during its wait.
    EXPECT_GE(recordings, 31);
    fs::remove_all(root);
}

} // namespace
} // namespace zk
