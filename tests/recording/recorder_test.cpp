#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "host/common/headless_host.h"
#include "host/common/shots.h"
#include "host/image/atomic_file.h"
#include "host/record/recorder.h"
#include "platform/error.h"
#include "platform/machine.h"
#include "recording_reader.h"

namespace zk {
namespace {

namespace fs = std::filesystem;
using testing::pictureDiffers;
using testing::Played;
using testing::playGif;
using testing::playRecording;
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
Recorded run(const Program& p, const fs::path& dir, RecordFormat format = RecordFormat::Gif,
             std::optional<fs::path> record = {}) {
    Machine m;
    HeadlessHost::Options o;
    std::string error;
    EXPECT_TRUE(parseKeyScript(p.keys, o.keys, error)) << error;
    o.shots = dir;
    o.record = [to = record.value_or(dir), format](const Machine& at) {
        return std::make_unique<Recorder>(at, to, Recorder::Options{format});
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

constexpr RecordFormat kFormats[] = {RecordFormat::Gif, RecordFormat::Apng};

const char* nameOf(RecordFormat format) {
    return format == RecordFormat::Apng ? "apng" : "gif";
}

fs::path recordingOf(const fs::path& dir, const std::string& name, RecordFormat format) {
    return dir / (name + recordingExtension(format));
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

// Every recorded wait: a recording that loops, from the first frame after the key before
// (`stepNs` later) to its shot, shown as long as the frame before it, so its delays add up to
// the wait; each frame shown at least 20 ms, and when the program draws at an even pace, as
// long as the others (to a hundredth, a GIF's unit).
void expectWaitsRecorded(const fs::path& dir, RecordFormat format, const Recorded& r,
                         const Program& p, int frameCap, bool even) {
    std::uint64_t from = 0;
    for (std::size_t i = 0; i < r.keyTimes.size(); ++i) {
        const std::string name = shotName(int(i));
        SCOPED_TRACE(name);
        std::string error;
        auto played = playRecording(recordingOf(dir, name, format), error);
        ASSERT_TRUE(played) << error;
        auto shot = img::readPng((dir / (name + ".png")).string(), error);
        ASSERT_TRUE(shot) << error;
        EXPECT_TRUE(played->loopsForever);
        EXPECT_EQ(pictureDiffers(*played, *shot), "");
        const double waitMs = double(r.keyTimes[i] - from) / 1e6;
        EXPECT_NEAR(played->totalMs(), waitMs, double(p.stepNs) / 1e6 + 20);
        EXPECT_LE(int(played->delaysMs.size()), frameCap);
        const auto [shortest, longest] =
            std::minmax_element(played->delaysMs.begin(), played->delaysMs.end());
        EXPECT_GE(*shortest, 20);
        if (even) {
            EXPECT_LE(*longest - *shortest, 10);
        }
        from = r.keyTimes[i];
    }
}

// A bar drawn in two halves, `gapNs` apart, without a wait between them.
std::function<void(Machine&, int)> barInHalves(std::uint64_t gapNs) {
    return [gapNs](Machine& m, int round) {
        if (round == 0) m.basic.screen(12);
        const auto c = std::int16_t(1 + round % 14);
        m.basic.line(0, 0, 319, 99, c, LineKind::FilledBox);
        m.clock.advance(gapNs);
        m.basic.line(320, 0, 639, 99, c, LineKind::FilledBox);
    };
}
const auto movingBarInHalves = barInHalves(40'000'000);

TEST(Recorder, EachWaitIsARecordingEndingInItsShot) {
    struct Case {
        const char* name;
        Program program;
        int frameCap; // per wait
        bool even;    // the program draws at an even pace
    };
    const Case cases[] = {
        // About 33 changes a second, each a frame.
        {"bar", {"wait:500,enter,wait:320,enter", movingBar}, 18, true},
        // A change every 5 ms: one frame per 20 ms is kept.
        {"fast", {"wait:400,enter,wait:200,enter", movingBar, 5'000'000}, 21, true},
        // Only the DAC changes: each frame carries the colours as they stood.
        {"palette", {"wait:300,enter", pulsingBox}, 11, true},
        // The notice in text mode, then the graphics mode: one canvas for both.
        {"modes",
         {"wait:200,enter,wait:200,enter",
          [](Machine& m, int round) {
              if (round == 0) m.basic.screen(0);
              if (round < 3) m.basic.print("line " + std::to_string(round));
              if (round == 5) m.basic.screen(12);
              if (round >= 5) movingBar(m, round);
          }},
         12,
         false},
        // Drawn over 40 ms without a wait between the halves, 70 ms a round.
        {"halves", {"wait:500,enter", movingBarInHalves}, 8, true},
    };
    for (const RecordFormat format : kFormats)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + nameOf(format));
            Scratch s(std::string(c.name) + nameOf(format));
            const Recorded r = run(c.program, s.dir, format);
            EXPECT_EQ(r.log.find(recordingExtension(format)), std::string::npos) << r.log;
            expectWaitsRecorded(s.dir, format, r, c.program, c.frameCap, c.even);
        }
}

TEST(Recorder, NoFrameIsHalfDrawn) {
    // A torn frame would show the halves in two colours. Drawn over 120 ms, a round is caught
    // half done after 100 ms, and that frame gives way to the one where the program waits.
    for (const std::uint64_t gap : {40'000'000ull, 120'000'000ull})
        for (const RecordFormat format : kFormats) {
            SCOPED_TRACE(std::to_string(gap / 1'000'000) + " ms " + nameOf(format));
            Scratch s(std::string("torn") + nameOf(format));
            run({"wait:900,enter", barInHalves(gap)}, s.dir, format);
            std::string error;
            int frames = 0;
            const auto halvesAlike = [&](const Played& p) {
                ++frames;
                EXPECT_EQ(p.canvas[10 * 640 + 10], p.canvas[10 * 640 + 630]) << "frame " << frames;
            };
            ASSERT_TRUE(playRecording(recordingOf(s.dir, "000", format), error, halvesAlike))
                << error;
            EXPECT_GE(frames, 5);
        }
}

TEST(Recorder, AProgramThatDrawsWithoutWaitingStillGivesFrames) {
    // Two seconds of drawing without a key read or a tick wait, then the key.
    const auto drawOn = [](Machine& m, int round) {
        if (round > 0) return;
        m.basic.screen(12);
        for (int x = 0; x < 200; ++x) {
            m.basic.line(std::int16_t(3 * x), 0, std::int16_t(3 * x), 479, 14);
            m.clock.advance(10'000'000);
        }
    };
    for (const RecordFormat format : kFormats) {
        SCOPED_TRACE(nameOf(format));
        Scratch s(std::string("drawn") + nameOf(format));
        run({"wait:2000,enter", drawOn}, s.dir, format);
        std::string error;
        const auto played = playRecording(recordingOf(s.dir, "000", format), error);
        ASSERT_TRUE(played) << error;
        EXPECT_GE(played->delaysMs.size(), 19u);
        for (std::size_t f = 0; f + 1 < played->delaysMs.size(); ++f)
            EXPECT_LE(played->delaysMs[f], 110) << "frame " << f;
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
        {"bar", movingBar, {42, 200, 47, 41, false, nullptr}},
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

// Each round a frame: colours alike and then apart, a few rows redrawn, a text screen and back.
// The GIF keeps only what changed since the frame before; the animated PNG is made apart from
// it, so the two showing the same pictures tells that nothing was left out.
TEST(Recorder, TheGifShowsWhatTheAnimatedPngShowsThroughColoursAndModes) {
    const auto step = [](Machine& m, int round) {
        const auto box = [&](std::int16_t colour) {
            m.basic.line(100, 100, 300, 200, colour, LineKind::FilledBox);
        };
        switch (round) {
        case 0:
            m.basic.screen(12);
            m.vga.setDac(2, 10, 20, 30);
            m.vga.setDac(3, 10, 20, 30);
            box(2);
            break;
        case 1:
            box(3);
            break; // looks the same
        case 2:
            m.vga.setDac(3, 40, 0, 0);
            break;
        case 3:
            m.basic.line(0, 300, 639, 305, 4, LineKind::FilledBox);
            break;
        case 4:
            m.basic.line(0, 300, 639, 305, 0, LineKind::FilledBox);
            break; // as at first
        case 5:
            m.vga.setDac(3, 10, 20, 30);
            break;
        case 6:
            box(2);
            break;
        case 7:
            m.basic.screen(0);
            m.basic.print("a text screen");
            break;
        case 8:
            m.basic.print("and a line more");
            break;
        case 9:
            m.basic.screen(12);
            box(5);
            break;
        case 10:
            m.basic.line(0, 470, 639, 479, 6, LineKind::FilledBox);
            break;
        default:
            break;
        }
    };
    Scratch gif("same_pictures_gif"), apng("same_pictures_apng");
    const Program p{"wait:450,enter", step};
    run(p, gif.dir, RecordFormat::Gif);
    run(p, apng.dir, RecordFormat::Apng);
    std::string error;
    const auto fromGif = testing::picturesOf(recordingOf(gif.dir, "000", RecordFormat::Gif), error);
    ASSERT_TRUE(fromGif) << error;
    const auto fromApng =
        testing::picturesOf(recordingOf(apng.dir, "000", RecordFormat::Apng), error);
    ASSERT_TRUE(fromApng) << error;
    EXPECT_GE(fromGif->shown.size(), 9u);
    EXPECT_TRUE(fromGif->shown == fromApng->shown) << "the two formats show other pictures";
}

TEST(Recorder, StillWaitsWriteNothingAndTextOnlyRecordingsAreTextHigh) {
    for (const RecordFormat format : kFormats) {
        SCOPED_TRACE(nameOf(format));
        Scratch s(std::string("still") + nameOf(format));
        run({"wait:200,enter,wait:200,enter",
             [](Machine& m, int round) {
                 if (round == 0) m.basic.screen(0);
                 if (round == 2) m.basic.print("drawn once");
             }},
            s.dir, format);
        EXPECT_FALSE(fs::exists(recordingOf(s.dir, "001", format)));
        EXPECT_TRUE(fs::exists(s.dir / "001.png"));
        std::string error;
        auto played = playRecording(recordingOf(s.dir, "000", format), error);
        ASSERT_TRUE(played) << error;
        EXPECT_EQ(played->height, 400);
        for (const auto& entry : fs::directory_iterator(s.dir))
            EXPECT_NE(entry.path().filename().string().rfind(AtomicFile::kTemporaryPrefix, 0), 0u)
                << "temporary left";
    }
}

TEST(Recorder, AWaitPastTheLimitKeepsItsStartAndItsEnd) {
    for (const RecordFormat format : kFormats) {
        SCOPED_TRACE(nameOf(format));
        Scratch s(std::string("long") + nameOf(format));
        const Recorded r = run({"wait:31000,enter", movingBar, 100'000'000}, s.dir, format);
        EXPECT_NE(r.log.find(recordingOf({}, "000", format).string() + ": the wait lasted 31."),
                  std::string::npos)
            << r.log;
        EXPECT_NE(r.log.find("recorded its first 30 s"), std::string::npos) << r.log;
        std::string error;
        auto played = playRecording(recordingOf(s.dir, "000", format), error);
        ASSERT_TRUE(played) << error;
        auto shot = img::readPng((s.dir / "000.png").string(), error);
        ASSERT_TRUE(shot) << error;
        EXPECT_EQ(pictureDiffers(*played, *shot), "");
        // 30 s of frames from the first, then the screen at the key held for a second.
        EXPECT_NEAR(played->totalMs(), 31'000, 100);
        EXPECT_EQ(played->delaysMs.back(), 1000);
    }
}

TEST(Recorder, ARecordingThatCannotBeWrittenEndsTheRun) {
    Scratch s("unwritable");
    fs::create_directories(s.dir);
    std::ofstream(s.dir / "file") << "not a directory";
    for (const RecordFormat format : kFormats) {
        const Recorded r =
            run({"wait:200,enter,wait:200,enter", movingBar}, s.dir, format, s.dir / "file");
        EXPECT_EQ(r.status, 1);
        const std::string said =
            std::string("file/000") + recordingExtension(format) + ": cannot create (";
        EXPECT_NE(r.log.find(said), std::string::npos) << r.log;
        EXPECT_TRUE(r.keyTimes.empty());
    }
}

TEST(Recorder, AFrameIsStampedWhereTheProgramWaits) {
    // An idle wait may jump virtual time in one step; the frame is the screen before it.
    Scratch s("jump");
    Machine m;
    m.basic.screen(12);
    Recorder recorder(m, s.dir);
    m.clock.advance(300'000'000);
    m.basic.line(0, 0, 99, 99, 4, LineKind::FilledBox);
    const std::uint64_t drawn = m.clock.now();
    recorder.frame(m, drawn);
    m.clock.charge(700'000'000);
    recorder.poll(m);
    std::string message;
    ASSERT_TRUE(recorder.endWait(m, "000", "", message)) << message;
    std::string error;
    auto gif = playGif((s.dir / "000.gif").string(), error);
    ASSERT_TRUE(gif) << error;
    // The recording begins with the box: the blank screen before it ended the wait before.
    ASSERT_EQ(gif->delays.size(), 1u);
    EXPECT_NEAR(gif->total(), double(m.clock.now() - drawn) / 1e7, 1.0);
}

// Draws a moving bar with a host turn every 10 ms; a window looks at the adapter's change
// count at each turn as well.
std::string recordTurns(bool window, const fs::path& dir) {
    Machine m;
    Recorder recorder(m, dir);
    std::uint64_t windowSeen = 0;
    for (int round = 0; round < 20; ++round) {
        movingBar(m, round);
        recorder.frame(m, m.clock.now());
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
    for (const RecordFormat format : kFormats) {
        Scratch a(std::string("same_a") + nameOf(format)),
            b(std::string("same_b") + nameOf(format));
        const Program p{"wait:500,enter,wait:320,enter", pulsingBox};
        run(p, a.dir, format);
        run(p, b.dir, format);
        for (const char* name : {"000", "001"}) {
            const fs::path path = recordingOf(a.dir, name, format);
            ASSERT_TRUE(fs::exists(path)) << path;
            EXPECT_EQ(readAll(path), readAll(recordingOf(b.dir, name, format))) << path;
        }
    }
}

} // namespace
} // namespace zk
