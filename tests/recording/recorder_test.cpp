#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "gif_reader.h"
#include "host/common/headless_host.h"
#include "host/common/shots.h"
#include "host/record/recorder.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace zk {
namespace {

namespace fs = std::filesystem;
using testing::lastFrameDiffers;
using testing::playGif;
using testing::readAll;

struct Scratch {
    fs::path dir;
    explicit Scratch(const std::string& name)
        : dir(fs::temp_directory_path() / ("zk_rec_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
};

// A small program: `step` draws round after round, `stepNs` of virtual time apart, reading
// the keyboard between rounds, until the key script is used up.
struct Program {
    std::string keys;
    std::function<void(Machine&, int round)> step;
    std::uint64_t stepNs = 30'000'000;
};

struct Recorded {
    std::vector<std::uint64_t> keyTimes; // when each scripted key was typed
    std::string log;                     // what the host said on stderr
    int status = 0;
};

// Shots and recordings go to `dir` unless `record` names another place for the recordings.
Recorded run(const Program& p, const fs::path& dir, std::optional<fs::path> record = {}) {
    Machine m;
    HeadlessHost::Options o;
    std::string error;
    EXPECT_TRUE(parseKeyScript(p.keys, o.keys, error)) << error;
    o.shots = dir;
    o.record = [to = record.value_or(dir)](const Machine& at) {
        return std::make_unique<Recorder>(at, to);
    };
    Recorded r;
    ::testing::internal::CaptureStderr();
    {
        HeadlessHost host(m, o);
        m.setHost(&host);
        host.onClockSync(); // its first turn, where the recording starts
        try {
            for (int round = 0;; ++round) {
                p.step(m, round);
                if (!m.basic.inkey().empty()) r.keyTimes.push_back(m.clock.now());
                m.clock.advance(p.stepNs);
            }
        } catch (const ProgramEnd& end) {
            r.status = end.status;
        }
        host.finish(m);
    }
    r.log = ::testing::internal::GetCapturedStderr();
    return r;
}

void movingBar(Machine& m, int round) {
    if (round == 0) m.basic.screen(12);
    const int x = (round * 7) % 600;
    m.basic.line(0, 200, 639, 240, 1, LineKind::FilledBox);
    m.basic.line(x, 200, x + 39, 240, 14, LineKind::FilledBox);
}

void pulsingBox(Machine& m, int round) {
    if (round == 0) {
        m.basic.screen(12);
        m.basic.line(100, 100, 300, 200, 5, LineKind::FilledBox);
    }
    m.vga.setDac(5, std::uint8_t(round * 5 % 64), 10, std::uint8_t(63 - round % 64));
}

// Every recorded wait: a GIF that loops, whose delays add up to the wait and whose last
// picture is the shot taken at the same key.
void expectWaitsRecorded(const fs::path& dir, const Recorded& r, int frameCap) {
    std::uint64_t from = 0;
    for (std::size_t i = 0; i < r.keyTimes.size(); ++i) {
        const std::string name = shotName(int(i));
        SCOPED_TRACE(name);
        std::string error;
        auto gif = playGif((dir / (name + ".gif")).string(), error);
        ASSERT_TRUE(gif) << error;
        auto shot = img::readPng((dir / (name + ".png")).string(), error);
        ASSERT_TRUE(shot) << error;
        EXPECT_TRUE(gif->loopsForever);
        EXPECT_EQ(lastFrameDiffers(*gif, *shot), "");
        const double waitCs = double(r.keyTimes[i] - from) / 1e7;
        EXPECT_NEAR(gif->total(), waitCs, 1.0);
        EXPECT_LE(int(gif->delays.size()), frameCap);
        for (std::size_t f = 0; f + 1 < gif->delays.size(); ++f) EXPECT_GE(gif->delays[f], 2);
        from = r.keyTimes[i];
    }
}

TEST(Recorder, EachWaitIsAGifEndingInItsShot) {
    struct Case {
        const char* name;
        Program program;
        int frameCap; // per wait
    };
    const Case cases[] = {
        // About 33 changes a second.
        {"bar", {"wait:500,enter,wait:320,enter", movingBar}, 19},
        // A change every 5 ms: at most one frame per 20 ms is kept.
        {"fast", {"wait:400,enter,wait:200,enter", movingBar, 5'000'000}, 22},
        // Only the DAC changes: each frame carries the colours as they stood.
        {"palette", {"wait:300,enter", pulsingBox}, 12},
        // The notice in text mode, then the graphics mode: one canvas for both.
        {"modes",
         {"wait:200,enter,wait:200,enter",
          [](Machine& m, int round) {
              if (round == 0) m.basic.screen(0);
              if (round < 3) m.basic.print("line " + std::to_string(round));
              if (round == 5) m.basic.screen(12);
              if (round >= 5) movingBar(m, round);
          }},
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch s(c.name);
        const Recorded r = run(c.program, s.dir);
        EXPECT_EQ(r.log.find(".gif"), std::string::npos) << r.log;
        expectWaitsRecorded(s.dir, r, c.frameCap);
    }
}

TEST(Recorder, StoresOnlyThePixelsThatLookDifferent) {
    struct Case {
        const char* name;
        std::function<void(Machine&, int)> step;
        GifImageDesc last; // the last frame's rectangle
    };
    const Case cases[] = {
        // Only colour 5 changes in the DAC: the box, nothing else.
        {"dac", pulsingBox, {100, 100, 201, 101, false, nullptr}},
        // The bar's old and new places, not the whole row it moves along.
        {"bar", movingBar, {35, 200, 54, 41, false, nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch s(std::string("rect_") + c.name);
        run({"wait:300,enter", c.step}, s.dir);
        std::string error;
        auto gif = playGif((s.dir / "000.gif").string(), error);
        ASSERT_TRUE(gif) << error;
        EXPECT_GE(gif->delays.size(), 8u);
        EXPECT_EQ(gif->lastRect.Left, c.last.Left);
        EXPECT_EQ(gif->lastRect.Top, c.last.Top);
        EXPECT_EQ(gif->lastRect.Width, c.last.Width);
        EXPECT_EQ(gif->lastRect.Height, c.last.Height);
    }
}

TEST(Recorder, StillWaitsWriteNothingAndTextOnlyRecordingsAreTextHigh) {
    Scratch s("still");
    const Recorded r = run({"wait:200,enter,wait:200,enter",
                            [](Machine& m, int round) {
                                if (round == 0) m.basic.screen(0);
                                if (round == 2) m.basic.print("drawn once");
                            }},
                           s.dir);
    EXPECT_TRUE(fs::exists(s.dir / "000.gif"));
    EXPECT_FALSE(fs::exists(s.dir / "001.gif"));
    EXPECT_TRUE(fs::exists(s.dir / "001.png"));
    std::string error;
    auto gif = playGif((s.dir / "000.gif").string(), error);
    ASSERT_TRUE(gif) << error;
    EXPECT_EQ(gif->height, 400);
    for (const auto& entry : fs::directory_iterator(s.dir))
        EXPECT_NE(entry.path().filename().string().rfind(".recording", 0), 0u) << "temporary left";
}

TEST(Recorder, AWaitPastTheLimitKeepsItsStartAndItsEnd) {
    Scratch s("long");
    const Recorded r = run({"wait:31000,enter", movingBar, 100'000'000}, s.dir);
    EXPECT_NE(r.log.find("000.gif: the wait lasted 31."), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("recorded its first 30 s"), std::string::npos) << r.log;
    std::string error;
    auto gif = playGif((s.dir / "000.gif").string(), error);
    ASSERT_TRUE(gif) << error;
    auto shot = img::readPng((s.dir / "000.png").string(), error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(lastFrameDiffers(*gif, *shot), "");
    // 30 s of frames, then the screen at the key held for a second.
    EXPECT_NEAR(gif->total(), 3100, 1);
    EXPECT_EQ(gif->delays.back(), 100);
}

TEST(Recorder, ARecordingThatCannotBeWrittenEndsTheRun) {
    Scratch s("unwritable");
    fs::create_directories(s.dir);
    std::ofstream(s.dir / "file") << "not a directory";
    const Recorded r = run({"wait:200,enter,wait:200,enter", movingBar}, s.dir, s.dir / "file");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.log.find("file/000.gif: cannot create ("), std::string::npos) << r.log;
    EXPECT_TRUE(r.keyTimes.empty());
}

TEST(Recorder, AChangeBeforeAJumpInTimeIsStampedBeforeIt) {
    // An idle wait may jump virtual time in one step; the screen cannot change during it.
    Scratch s("jump");
    Machine m;
    m.basic.screen(12);
    Recorder recorder(m, s.dir);
    m.clock.advance(300'000'000);
    m.basic.line(0, 0, 99, 99, 4, LineKind::FilledBox);
    const std::uint64_t drawn = m.clock.now();
    recorder.beforeJump(m);
    m.clock.charge(700'000'000);
    recorder.poll(m);
    std::string message;
    ASSERT_TRUE(recorder.endWait(m, "000", "", message)) << message;
    std::string error;
    auto gif = playGif((s.dir / "000.gif").string(), error);
    ASSERT_TRUE(gif) << error;
    ASSERT_EQ(gif->delays.size(), 2u);
    EXPECT_NEAR(gif->delays[0], double(drawn) / 1e7, 2.0);
    EXPECT_NEAR(gif->total(), double(m.clock.now()) / 1e7, 1.0);
}

// Draws a moving bar with a host turn every 10 ms; a window looks at the adapter's change
// count at each turn as well.
std::string recordTurns(bool window, const fs::path& dir) {
    Machine m;
    Recorder recorder(m, dir);
    std::uint64_t windowSeen = 0;
    for (int round = 0; round < 20; ++round) {
        movingBar(m, round);
        for (int turn = 0; turn < 3; ++turn) {
            m.clock.advance(10'000'000);
            if (window) m.vga.changedSince(windowSeen);
            recorder.poll(m);
        }
    }
    std::string message;
    EXPECT_TRUE(recorder.endWait(m, "000", "", message)) << message;
    return readAll(dir / "000.gif");
}

TEST(Recorder, AnotherReaderOfTheChangeCountRecordsTheSame) {
    Scratch a("turns_a"), b("turns_b");
    const std::string polled = recordTurns(false, a.dir);
    EXPECT_FALSE(polled.empty());
    EXPECT_EQ(polled, recordTurns(true, b.dir));
}

TEST(Recorder, TheSameRunGivesTheSameBytes) {
    Scratch a("same_a"), b("same_b");
    const Program p{"wait:500,enter,wait:320,enter", movingBar};
    run(p, a.dir);
    run(p, b.dir);
    for (const char* name : {"000.gif", "001.gif"}) {
        ASSERT_TRUE(fs::exists(a.dir / name));
        EXPECT_EQ(readAll(a.dir / name), readAll(b.dir / name)) << name;
    }
}

} // namespace
} // namespace zk
