#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/helpers.h"
#include "host/common/headless_host.h"
#include "host/common/interrupts.h"
#include "host/common/key_script.h"
#include "host/common/output_dir.h"
#include "host/image/atomic_file.h"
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

TEST(KeyScript, NamesInAnyCaseAndACorrectionForASlip) {
    std::vector<ScriptedKey> keys;
    std::string error;
    ASSERT_TRUE(parseKeyScript("Enter,WAIT:10,ESC,A,F12", keys, error)) << error;
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].key.ascii, 13);
    EXPECT_EQ(keys[0].name, "enter");
    EXPECT_EQ(keys[1].waitNs, 10'000'000u);
    EXPECT_EQ(keys[2].key.ascii, 'a');
    EXPECT_EQ(keys[3].key.scan, 0x86);
    const std::pair<const char*, const char*> slips[] = {
        {"entr", "unknown key in key script: entr (did you mean enter?)"},
        {"enter,wiat:5", "unknown key in key script: wiat:5 (did you mean wait:?)"},
        {"escape", "unknown key in key script: escape"},
    };
    for (const auto& [script, said] : slips) {
        EXPECT_FALSE(parseKeyScript(script, keys, error));
        EXPECT_EQ(error, said);
    }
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

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Runs `body` in a child process, its files limited to `limit` bytes, and gives its exit
// status, or 128 + the signal that ended it.
template <class Body>
int withFileLimit(rlim_t limit, Body body) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST_F(OutputDir, AFileIsWholeOrAbsentAndAFailureNamesIt) {
    fs::create_directories(dir);
    std::string error;
    ASSERT_TRUE(writeFileAtomically(dir / "shot.png", bytesOf(std::string(100, 'x')), error));
    EXPECT_EQ(fs::file_size(dir / "shot.png"), 100u);
    // A write cut short by the file size limit: no signal (the run reports and ends as on a
    // full disk), the old file kept, no temporary left, and the message names the file.
    const std::string message = (dir / "shot.png").string() + ": cannot write (File too large)";
    const auto overLimit = [&](bool catchSignals) {
        return withFileLimit(50, [&] {
            std::optional<InterruptCatcher> catcher;
            if (catchSignals) catcher.emplace();
            std::string why;
            const bool written =
                writeFileAtomically(dir / "shot.png", bytesOf(std::string(100, 'y')), why);
            return written ? 0 : why == message ? 1 : 2;
        });
    };
    EXPECT_EQ(overLimit(true), 1);
    EXPECT_EQ(names(), std::vector<std::string>{"shot.png"});
    EXPECT_EQ(fs::file_size(dir / "shot.png"), 100u);
    // What the handling prevents: killed by the signal, its temporary left behind.
    EXPECT_EQ(overLimit(false), 128 + SIGXFSZ);
    EXPECT_EQ(names().size(), 2u);
}

TEST_F(OutputDir, TemporariesOfKilledRunsAreRemovedOnlyThose) {
    fs::create_directories(dir);
    AtomicFile live; // a run still writing, started before this one
    std::string why;
    ASSERT_TRUE(live.open(dir, why)) << why;
    std::ofstream(dir / ".zelkor-0123456789ab.tmp") << "killed mid-write";
    std::ofstream(dir / ".zelkor-notours.tmp") << "not our pattern";
    std::ofstream(dir / "000.png") << "a user's file";
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::directory_iterator(dir)) fs::last_write_time(entry.path(), old);
    std::string error;
    ASSERT_TRUE(prepareOutputDir(dir, error)) << error;
    auto left = names();
    std::sort(left.begin(), left.end());
    ASSERT_EQ(left.size(), 3u);
    EXPECT_TRUE(left[0].starts_with(".zelkor-") && left[0] != ".zelkor-0123456789ab.tmp");
    EXPECT_EQ(left[1], ".zelkor-notours.tmp");
    EXPECT_EQ(left[2], "000.png");
    ASSERT_TRUE(live.commit(dir / "001.png", why)) << why; // the live one was kept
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

} // namespace
} // namespace zk
