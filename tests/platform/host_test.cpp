#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/helpers.h"
#include "host/common/headless_host.h"
#include "host/common/key_script.h"
#include "host/common/whole_file.h"
#include "platform/error.h"
#include "platform/machine.h"
#include "platform/scanout.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

TEST(KeyScript, ParsesKeysAndWaits) {
    std::vector<ScriptedKey> keys;
    std::string error;
    ASSERT_TRUE(parseKeyScript("enter,wait:250,wait:50,esc,a,0,f12,up", keys, error));
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_EQ(keys[1].waitNs, 300'000'000u);
    EXPECT_EQ(keys[1].key.ascii, 27);
    EXPECT_EQ(keys[5].key.ascii, 0);
    EXPECT_EQ(keys[5].key.scan, 0x48);
    for (const char* bad : {"enter,,esc", "wait:x", "return", "wait:"})
        EXPECT_FALSE(parseKeyScript(bad, keys, error)) << bad;
}

TEST(KeyScript, WaitsStopAtTwentyFourHours) {
    std::vector<ScriptedKey> keys;
    std::string error;
    ASSERT_TRUE(parseKeyScript("wait:86400000,enter", keys, error));
    EXPECT_EQ(keys[0].waitNs, 86'400'000'000'000u);
    // Each of these once wrapped the deadline around and typed at once.
    for (const char* huge : {"wait:86400001,enter", "wait:18446744073710,enter",
                             "wait:99999999999999999999,enter", "wait:86400000,wait:1,enter"})
        EXPECT_FALSE(parseKeyScript(huge, keys, error)) << huge;
}

struct OutputDir : ::testing::Test {
    OutputDir() {
        dir = fs::temp_directory_path() /
              ("zk_host_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    ~OutputDir() override { fs::remove_all(dir); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir))
            out.push_back(entry.path().filename().string());
        return out;
    }
    fs::path dir;
};

TEST_F(OutputDir, IsCreatedOrRefusedBeforeTheRun) {
    std::string error;
    ASSERT_TRUE(prepareOutputDir(dir / "a" / "b", error)) << error;
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
    EXPECT_EQ(names(), std::vector<std::string>{"a"}); // the probe is gone
    std::ofstream(dir / "file") << "x";
    const std::pair<fs::path, const char*> refused[] = {
        {"", "needs a directory name"},
        {dir / "file", "not a directory"},
        {dir / "file" / "sub", "cannot create"},
    };
    for (const auto& [path, why] : refused) {
        EXPECT_FALSE(prepareOutputDir(path, error)) << path;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

TEST_F(OutputDir, AFileIsWholeOrAbsent) {
    fs::create_directories(dir);
    std::string error;
    const auto writeBytes = [](std::size_t count, bool ok) {
        return [count, ok](const fs::path& temp, std::string&) {
            std::ofstream(temp, std::ios::binary) << std::string(count, 'x');
            return ok;
        };
    };
    ASSERT_TRUE(writeWholeFile(dir / "shot.png", writeBytes(100, true), error));
    EXPECT_EQ(fs::file_size(dir / "shot.png"), 100u);
    // A write that fails part-way (a full disk) leaves the old file and no temporary one.
    EXPECT_FALSE(writeWholeFile(dir / "shot.png", writeBytes(10, false), error));
    EXPECT_NE(error.find("shot.png: cannot write"), std::string::npos) << error;
    EXPECT_FALSE(writeWholeFile(dir / "new.png", writeBytes(10, false), error));
    EXPECT_EQ(names(), std::vector<std::string>{"shot.png"});
    EXPECT_EQ(fs::file_size(dir / "shot.png"), 100u);
}

TEST_F(OutputDir, AShotThatCannotBeWrittenEndsTheRunWithStatusOne) {
    fs::create_directories(dir / "000.png"); // renaming onto a directory fails
    Machine m;
    HeadlessHost::Options o;
    o.autoNs = 0;
    o.shots = dir;
    HeadlessHost host(m, o);
    m.setHost(&host);
    try {
        m.basic.inkey();
        FAIL() << "the key was typed";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 1);
    }
    EXPECT_TRUE(host.outputFailed());
    host.finish(m); // no final shot after a failed one
    EXPECT_EQ(names(), std::vector<std::string>{"000.png"});
}

TEST(HeadlessHost, TypesEachKeyAfterItsWaitFromTheLatestFlush) {
    Machine m;
    Engine e(m);
    HeadlessHost::Options o;
    std::string error;
    ASSERT_TRUE(parseKeyScript("a,wait:100,b", o.keys, error));
    HeadlessHost host(m, o);
    m.setHost(&host);
    EXPECT_EQ(m.basic.inkey(), "a");
    // A flush restarts the wait; b comes no earlier than 100 ms after it.
    m.clock.advance(50'000'000);
    FlushKeys(e);
    const std::uint64_t flushed = m.clock.now();
    std::string key;
    while ((key = m.basic.inkey()).empty()) {
    }
    EXPECT_EQ(key, "b");
    EXPECT_GE(m.clock.now() - flushed, 100'000'000u);
    EXPECT_LT(m.clock.now() - flushed, 101'000'000u);
    // Script used up: the next read ends the run with status 3.
    try {
        m.basic.inkey();
        FAIL();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 3);
    }
}

TEST(Scanout, TextScreenIsUtf8WithTrailingBlanksCut) {
    Machine m;
    m.basic.screen(0);
    m.basic.print(std::string("Caf\x82 \x01") + "   ");
    std::string text = textScreen(m);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Café ☺");
    ScreenImage img;
    scanOut(m, img);
    EXPECT_EQ(img.height, 400);
    EXPECT_TRUE(img.textMode);
}

} // namespace
} // namespace zk
