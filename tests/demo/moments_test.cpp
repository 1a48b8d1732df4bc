// Every moment of the demo is its keys and its virtual time: journals replay, --at shows
// the frame a trace lists, --verify finds a difference, seeks land where they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <unistd.h>

#include "demo/options.h"
#include "demo/run_program.h"
#include "demo/scenes/scenes.h"
#include "demo/verify_trace.h"
#include "host/common/headless_host.h"
#include "host/image/atomic_file.h"
#include "imageio/png_reader.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace zk {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<FrameTrace::Line>;

const MachineConfig kConfig{.dataDirs = {ZK_SOURCE_DIR "/assets"}};

std::string goldenScript() {
    std::ifstream in(ZK_SOURCE_DIR "/tests/golden/keys.txt");
    std::string script;
    std::getline(in, script);
    return script;
}

std::vector<ScriptedKey> parse(const std::string& script) {
    std::vector<ScriptedKey> keys;
    std::string error;
    EXPECT_TRUE(parseKeyScript(script, keys, error)) << error;
    return keys;
}

struct Scratch {
    fs::path dir;
    explicit Scratch(const std::string& name)
        : dir(fs::temp_directory_path() / ("zk_moments_" + name + std::to_string(getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
};

// A headless host that lets the test act at its turns, as a viewer at a window would.
class ViewerHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    // At the first host turn at or after each time (virtual ns), in order, once the previous
    // act's seek has landed.
    std::vector<std::pair<std::uint64_t, std::function<void(Machine&)>>> acts;
    std::size_t next = 0;
    Machine* machine = nullptr;

    void attach(Machine& m) override {
        HeadlessHost::attach(m);
        machine = &m;
    }
    void onClockSync() override {
        HeadlessHost::onClockSync();
        if (next < acts.size() && !timeline().seeking() && machine->clock.now() >= acts[next].first)
            acts[next++].second(*machine);
    }
};

struct Traced {
    Lines lines;
    std::string journal;
    Journal full;
    int status = 0;
};

Traced traceRun(HeadlessHost& host) {
    host.timeline().keepTrace();
    DemoOptions options;
    options.headless = true;
    ::testing::internal::CaptureStderr();
    Traced t;
    t.status = RunProgram(kConfig, options, host);
    ::testing::internal::GetCapturedStderr();
    t.lines = host.timeline().trace()->lines();
    t.journal = host.timeline().journal().script();
    t.full = host.timeline().journal();
    return t;
}

Traced traceScript(const std::string& script) {
    ScriptOptions o;
    o.keys = parse(script);
    HeadlessHost host(std::move(o));
    return traceRun(host);
}

// The golden script's trace and journal, made once.
const Traced& golden() {
    static const Traced t = traceScript(goldenScript());
    return t;
}

// The last line at or before `t`.
const FrameTrace::Line& frameAt(const Lines& lines, std::uint64_t t) {
    const FrameTrace::Line* found = &lines.front();
    for (const auto& line : lines)
        if (line.at <= t) found = &line;
    return *found;
}

std::string hashOfShot(const fs::path& png) {
    std::string error;
    const auto image = img::readPng(png.string(), error);
    EXPECT_TRUE(image && image->hasPalette()) << error;
    if (!image) return {};
    // The hash takes the DAC's 6-bit values, which a PNG palette shows as round(v * 255 / 63).
    Machine m;
    for (std::size_t i = 0; i < 16; ++i) {
        Vga::DacEntry v{};
        const auto rgb = i < image->palette.size() ? image->palette[i] : img::Rgb{};
        for (int c = 0; c < 3; ++c)
            while (dacTo8(v[std::size_t(c)]) < rgb[std::size_t(c)]) ++v[std::size_t(c)];
        m.vga.setDac(int(i), v[0], v[1], v[2]);
    }
    ScreenImage screen;
    screen.pixels = image->indices;
    return FrameTrace::hashOf(screen, m);
}

TEST(Moments, AtShowsTheFrameTheTraceListsLastAtOrBeforeIt) {
    const Traced& g = golden();
    ASSERT_GT(g.lines.size(), 500u);
    // The notice, a key wait, an animation, half-way through a long drawing, the end; and
    // right before frames, where the drawing ends between two host turns.
    std::vector<std::uint64_t> times;
    for (std::uint64_t ms : {2'000ull, 9'000ull, 12'345ull, 28'000ull, 40'600ull})
        times.push_back(ms * 1'000'000);
    for (std::size_t i : {2u, 100u, 400u, 700u}) times.push_back(g.lines[i].at - 200'000);
    for (const std::uint64_t at : times) {
        SCOPED_TRACE(FrameTrace::formatTime(at));
        Scratch s("at");
        ScriptOptions o;
        o.keys = parse(goldenScript());
        o.shots = s.dir;
        HeadlessHost host(std::move(o));
        host.startAt(at);
        DemoOptions options;
        options.headless = true;
        EXPECT_EQ(RunProgram(kConfig, options, host), 0);
        EXPECT_EQ(hashOfShot(s.dir / "at.png"), frameAt(g.lines, at).hash);
        // The shots of the keys before the moment are not taken; the later ones are.
        EXPECT_TRUE(fs::exists(s.dir / "final.png"));
        EXPECT_EQ(fs::exists(s.dir / "000.png"), false);
    }
}

TEST(Moments, ASessionWithAViewersKeysReplaysFromItsJournal) {
    // A short script, and keys a viewer typed at the host's turns: during waits, and one
    // while a scene draws, which the flush before the next wait throws away.
    ScriptOptions o;
    o.keys = parse("wait:700,enter,wait:400,enter,wait:900,enter,wait:500,enter,wait:500,enter,"
                   "wait:500,enter,wait:500,enter");
    HeadlessHost::Options options = o;
    ViewerHost viewer(std::move(options));
    const auto press = [&viewer](Key key) {
        return [&viewer, key](Machine& m) { viewer.timeline().viewerKey(m, key); };
    };
    viewer.acts = {{300'000'000, press({'x', 0x2D})},
                   {1'900'000'000, press({13, 0x1C})},
                   {2'900'000'000, press({'A', 0x1E})},
                   {5'100'000'000, press({13, 0x1C})}};
    const Traced session = traceRun(viewer);
    EXPECT_EQ(session.status, 3); // the script is used up
    EXPECT_NE(session.journal.find("key:1e41"), std::string::npos) << session.journal;
    const auto& keys = session.full.keys();
    EXPECT_EQ(
        std::count_if(keys.begin(), keys.end(),
                      [](const Journal::Entry& e) { return e.origin == Journal::Origin::Viewer; }),
        3);
    const Traced replay = traceScript(session.journal);
    EXPECT_EQ(replay.status, 3);
    EXPECT_EQ(replay.journal, session.journal);
    EXPECT_GT(session.lines.size(), 10u);
    EXPECT_EQ(replay.lines.size(), session.lines.size());
    EXPECT_TRUE(replay.lines == session.lines);
}

TEST(Moments, VerifyPassesOnItsOwnTraceAndNamesAnAlteredFrame) {
    Scratch s("verify");
    const fs::path trace = s.dir / "run.trace";
    {
        ScriptOptions o;
        o.keys = parse("wait:600,enter,wait:800,enter,wait:500,enter");
        HeadlessHost host(std::move(o));
        DemoOptions options;
        options.headless = true;
        options.trace = trace;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunProgram(kConfig, options, host), 3);
        ::testing::internal::GetCapturedStderr();
    }
    std::ifstream in(trace);
    std::stringstream text;
    text << in.rdbuf();
    TraceFile file;
    std::string error;
    ASSERT_TRUE(file.parse(text.str(), error)) << error;
    ASSERT_GT(file.lines.size(), 8u);
    const auto verify = [&](const TraceFile& f, std::string& said) {
        std::string written;
        EXPECT_TRUE(writeTextFile(trace, f.text(), written)) << written;
        DemoOptions options;
        options.headless = true;
        options.verify = trace;
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int status = VerifyTrace(kConfig, options);
        said = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
        return status;
    };
    std::string said;
    EXPECT_EQ(verify(file, said), 0) << said;
    TraceFile altered = file;
    altered.lines[6].hash[10] = altered.lines[6].hash[10] == 'a' ? 'b' : 'a';
    EXPECT_EQ(verify(altered, said), 1);
    EXPECT_NE(said.find("frame 7 at " + FrameTrace::formatTime(file.lines[6].at) + " ms"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("expected " + altered.lines[6].hash + ", found " + file.lines[6].hash),
              std::string::npos)
        << said;
    TraceFile shorter = file;
    shorter.lines.pop_back();
    EXPECT_EQ(verify(shorter, said), 1); // the replay shows a frame the trace does not have
}

// The chapters of the golden run, and the hash of each one's first frame.
std::map<int, std::string> firstFrames(const Traced& t) {
    std::map<int, std::string> out;
    for (const Journal::Chapter& c : t.full.chapters())
        for (const auto& line : t.lines)
            if (line.at >= c.shownFrom()) {
                out[c.number] = line.hash;
                break;
            }
    return out;
}

TEST(Moments, ChapterJumpsLandOnFirstFramesAndBackThenForwardReturns) {
    const Traced& g = golden();
    const std::map<int, std::string> first = firstFrames(g);
    ASSERT_EQ(first.size(), 20u);
    std::uint64_t scene7 = 0;
    for (const Journal::Chapter& c : g.full.chapters())
        if (c.number == 7) scene7 = c.at;

    // The golden keys into scene 11 are enough.
    ScriptOptions o;
    o.keys = parse(goldenScript());
    o.keys.resize(20);
    ViewerHost viewer(std::move(o));
    std::vector<std::string> landed;
    std::vector<int> chapters;
    viewer.timeline().setLastChapter(kClosingChapter);
    viewer.timeline().onLanded([&](Machine& m) {
        ScreenImage screen;
        scanOut(m, screen);
        landed.push_back(FrameTrace::hashOf(screen, m));
        const Journal::Chapter* c = viewer.timeline().journal().chapterAt(m.clock.now());
        chapters.push_back(c ? c->number : 0);
    });
    Timeline& t = viewer.timeline();
    std::uint64_t before = 0;
    std::string beforeHash;
    viewer.acts = {
        // In scene 7: back to scene 6's first frame, on to 7's along the kept keys, on to
        // scene 8 (not reached yet: Enter at every wait).
        {scene7 + 500'000'000, [&](Machine& m) { t.seekChapter(m, -1); }},
        {0, [&](Machine& m) { t.seekChapter(m, 1); }},
        {0, [&](Machine& m) { t.seekChapter(m, 1); }},
        // 5 s back and 5 s on again: the same screen.
        {0,
         [&](Machine& m) {
             before = m.clock.now();
             ScreenImage screen;
             scanOut(m, screen);
             beforeHash = FrameTrace::hashOf(screen, m);
             t.seekTo(m, before - 5'000'000'000);
         }},
        {0, [&](Machine& m) { t.seekTo(m, before); }},
    };
    const Traced run = traceRun(viewer);
    ASSERT_EQ(landed.size(), 5u);
    EXPECT_EQ(chapters[0], 6);
    EXPECT_EQ(landed[0], first.at(6));
    EXPECT_EQ(chapters[1], 7);
    EXPECT_EQ(landed[1], first.at(7));
    EXPECT_EQ(chapters[2], 8);
    EXPECT_EQ(landed[2], first.at(8));
    EXPECT_EQ(landed[4], beforeHash);
    // What the session went through replays from its journal: the keys typed to reach a
    // chapter, and those kept past the seeks back, wait whole ms as a script does.
    const Traced replay = traceScript(run.journal);
    EXPECT_EQ(replay.journal, run.journal);
    EXPECT_TRUE(replay.lines == run.lines);
}

// The chapter menu, back from a later chapter to an earlier one and on again, in a session of
// the golden script and in one a viewer began with the menu (Enter at every wait to reach a
// chapter). A chapter's first frame is that session's: the random numbers the chart and the
// finale draw with depend on how long the scenes before ran.
TEST(Moments, ChapterMenuBackLandsOnTheChaptersFirstFrameAndOnAgainReturns) {
    const Traced& g = golden();
    const std::map<int, std::string> first = firstFrames(g);
    ASSERT_EQ(first.size(), 20u);
    struct Case {
        int later, earlier;
        bool scripted;
    };
    for (const Case c : {Case{5, 3, true}, Case{9, 4, true}, Case{12, 7, true}, Case{19, 11, true},
                         Case{5, 3, false}, Case{5, 4, false}, Case{9, 2, false},
                         Case{12, 7, false}, Case{19, 11, false}}) {
        SCOPED_TRACE(std::to_string(c.later) + " then " + std::to_string(c.earlier) +
                     (c.scripted ? " scripted" : " chased"));
        ScriptOptions o;
        o.scripted = c.scripted;
        if (c.scripted) o.keys = parse(goldenScript());
        ViewerHost viewer(std::move(o));
        Timeline& t = viewer.timeline();
        t.setLastChapter(kClosingChapter);
        struct Landed {
            std::string hash;
            int chapter = 0;
            std::uint64_t at = 0;
        };
        std::vector<Landed> landed;
        t.onLanded([&](Machine& m) {
            ScreenImage screen;
            scanOut(m, screen);
            const Journal::Chapter* ch = t.journal().chapterAt(t.position(m));
            landed.push_back({FrameTrace::hashOf(screen, m), ch ? ch->number : 0, t.position(m)});
        });
        // The session's first frames of both chapters, seen right before going back.
        Landed earlier, later;
        const std::function<void(Machine&)> back = [&](Machine& m) {
            for (const Journal::Chapter& ch : t.journal().chapters()) {
                Landed& l = ch.number == c.earlier ? earlier : later;
                if (ch.number != c.earlier && ch.number != c.later) continue;
                l = {frameAt(t.trace()->lines(), ch.shownFrom()).hash, ch.number, ch.shownFrom()};
            }
            landed.clear();
            t.seekToChapter(m, c.earlier);
        };
        const std::function<void(Machine&)> on = [&](Machine& m) { t.seekToChapter(m, c.later); };
        std::uint64_t inLater = 0;
        for (const Journal::Chapter& ch : g.full.chapters())
            if (ch.number == c.later) inLater = ch.shownFrom() + 1;
        viewer.acts = {{c.scripted ? inLater : 0, c.scripted ? back : on}};
        if (!c.scripted) viewer.acts.push_back({0, back});
        viewer.acts.push_back({0, on});
        viewer.acts.push_back({0, [](Machine&) { throw ProgramEnd{0}; }});
        traceRun(viewer);
        ASSERT_EQ(landed.size(), 2u);
        EXPECT_EQ(landed[0].chapter, c.earlier);
        EXPECT_EQ(landed[0].hash, earlier.hash);
        EXPECT_EQ(landed[0].at, earlier.at);
        EXPECT_EQ(landed[1].chapter, c.later);
        EXPECT_EQ(landed[1].hash, later.hash);
        EXPECT_EQ(landed[1].at, later.at);
        if (c.scripted) {
            EXPECT_EQ(earlier.hash, first.at(c.earlier));
            EXPECT_EQ(later.hash, first.at(c.later));
        }
    }
}

} // namespace
} // namespace zk
