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

TEST(KeyScript, EveryKeyHasAnItemThatTypesItAgain) {
    // Named keys keep their names; any other key is written by its scan code and character.
    const std::pair<Key, const char*> cases[] = {
        {{13, 0x1C}, "enter"},  {{'q', 0x10}, "q"},        {{'7', 0x08}, "7"},
        {{0, 0x86}, "f12"},     {{'Q', 0x10}, "key:1051"}, {{17, 0x10}, "key:1011"},
        {{0, 0x47}, "key:4700"}};
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(keyName(key), name);
        std::vector<ScriptedKey> keys;
        std::string error;
        ASSERT_TRUE(parseKeyScript(std::string("wait:5,") + name, keys, error)) << error;
        EXPECT_EQ(keys[0].key.ascii, key.ascii) << name;
        EXPECT_EQ(keys[0].key.scan, key.scan) << name;
    }
    std::vector<ScriptedKey> keys;
    std::string error;
    for (const char* bad : {"key:", "key:123", "key:12345", "key:xyzw"})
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

// A key typed by a viewer or to reach a chapter, wanted in the middle of a wait, is typed on
// the first key read a whole ms after the wait's anchor, so that a script can say when; a
// flush before it is read throws a viewer's key away, as the keyboard buffer would.
TEST(HeadlessHost, KeysNotFromAScriptComeOnAWholeMs) {
    enum class From { Viewer, Chase };
    for (From from : {From::Viewer, From::Chase}) {
        Machine m;
        Engine e(m);
        HeadlessHost::Options o;
        o.scripted = false;
        HeadlessHost host(m, o);
        m.setHost(&host);
        m.clock.advance(12'345'678);
        const auto read = [&m](std::uint64_t forNs) {
            const std::uint64_t until = m.clock.now() + forNs;
            std::string key;
            while (m.clock.now() < until && (key = m.basic.inkey()).empty()) {
            }
            return key;
        };
        if (from == From::Viewer) { // lost to the flush that follows
            host.timeline().viewerKey(m, Key{'q', 0x10});
            m.clock.advance(1'000'000);
        }
        FlushKeys(e);
        const std::uint64_t flushed = m.clock.now();
        EXPECT_EQ(read(2'300'000), "");
        if (from == From::Viewer)
            host.timeline().viewerKey(m, Key{'x', 0x2D});
        else
            host.timeline().input().chase(m.clock.now());
        EXPECT_EQ(read(5'000'000), from == From::Viewer ? "x" : "\r");
        const std::uint64_t typed = m.clock.now() - flushed;
        EXPECT_GE(typed, 3'000'000u);
        EXPECT_LT(typed, 3'000'000u + m.clock.cost().keyRead);
        ASSERT_EQ(host.timeline().journal().keys().size(), 1u);
        EXPECT_EQ(host.timeline().journal().keys()[0].key.waitNs, 3'000'000u);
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

TEST(Scanout, ArgbIsThePaletteOfTheColourNumbersInBothForms) {
    Machine m;
    m.basic.screen(12);
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < Vga::kVisibleBytes; ++i)
        m.vga.planes()[i] = seed = seed * 1664525u + 1013904223u;
    m.vga.setDac(m.vga.attribute(3), 63, 10, 0);
    m.vga.setOverscan(2);
    ScreenImage image;
    scanOut(m, image);
    ArgbFrame frame;
    scanOutArgb(m, frame);
    ASSERT_EQ(frame.pixels.size(), image.pixels.size());
    std::array<std::uint32_t, 16> palette;
    for (std::size_t i = 0; i < 16; ++i) {
        const Rgb8& c = image.palette[i];
        palette[i] = 0xFF000000u | std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2];
    }
    EXPECT_EQ(palette[3], 0xFFFF2800u);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        ASSERT_EQ(frame.pixels[i], palette[image.pixels[i]]) << i;
    EXPECT_EQ(frame.border, 0xFF00AA00u);
    // An odd count leaves a tail for the plain loop after the vector steps.
    std::vector<std::uint32_t> portable(8 * 37), vector(8 * 37);
    planarToArgb(m.vga.planes() + 5, 37, palette, portable.data(), true);
    planarToArgb(m.vga.planes() + 5, 37, palette, vector.data());
    EXPECT_EQ(vector, portable);
    EXPECT_TRUE(std::equal(portable.begin(), portable.end(), frame.pixels.begin() + 40));

    m.basic.screen(0);
    m.basic.print("A");
    scanOut(m, image);
    scanOutArgb(m, frame);
    EXPECT_TRUE(frame.textMode);
    ASSERT_EQ(frame.pixels.size(), 640u * 400u);
    for (std::size_t i = 0; i < image.pixels.size(); i += 97)
        ASSERT_EQ(frame.pixels[i] & 0xFFFFFF,
                  std::uint32_t(image.palette[image.pixels[i]][0]) << 16 |
                      std::uint32_t(image.palette[image.pixels[i]][1]) << 8 |
                      image.palette[image.pixels[i]][2]);
}

} // namespace
} // namespace zk
