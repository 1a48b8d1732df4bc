// The README's clips: where a scene's animation begins, when a frame shows another scene's
// screen, and the joined recordings played back.
#include "clip/clip.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "clip/gif_frames.h"
#include "host/record/recording_file.h"

namespace zk::clip {
namespace {

namespace fs = std::filesystem;
constexpr int kW = RecordedFrame::kWidth;

// Red and green step by 16 for each index, up to 240 at index 15, which still fits a byte. The 16
// entries are therefore all different, and two pixels differ in RGB exactly when their indices
// differ.
Palette16 greys() {
    Palette16 p{};
    for (int i = 0; i < 16; ++i)
        p[std::size_t(i)] = {std::uint8_t(16 * i), std::uint8_t(16 * i), 0};
    return p;
}

// A 640x480 screen of colour `ground` with boxes of other colours on it.
struct Box {
    int x, y, w, h;
    std::uint8_t colour;
};
// Boxes are painted in list order, so a later one covers an earlier one. Nothing is clipped: a box
// must lie inside 640x480. For example {100, 100, 200, 40, 4} fills columns 100 to 299 of rows 100
// to 139 with colour 4.
RecordedFrame screen(std::uint8_t ground, std::initializer_list<Box> boxes) {
    RecordedFrame f;
    f.rows = RecordedFrame::kRows;
    f.palette = greys();
    std::fill(f.pixels.begin(), f.pixels.end(), ground);
    for (const Box& b : boxes)
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) f.pixels[std::size_t(y * kW + x)] = b.colour;
    return f;
}

// Looks each index up in the frame's palette and appends three bytes per pixel, row by row. Just
// `rgb` is filled here, not `indices`, so whoever uses the picture must compare colours.
img::PngImage shot(const RecordedFrame& f) {
    img::PngImage p;
    p.width = kW;
    p.height = f.rows;
    for (std::size_t i = 0; i < std::size_t(kW) * std::size_t(f.rows); ++i) {
        const Rgb8 c = f.palette[f.pixels[i]];
        p.rgb.insert(p.rgb.end(), c.begin(), c.end());
    }
    return p;
}

// Stages of one scene on ground 8: kTitle adds a box to kGround, kPage adds a second one, and
// kBlink repaints the first box from 4 to 5 in place.
const RecordedFrame kGround = screen(8, {});
const RecordedFrame kTitle = screen(8, {{100, 100, 200, 40, 4}});
const RecordedFrame kPage = screen(8, {{100, 100, 200, 40, 4}, {100, 300, 400, 100, 2}});
const RecordedFrame kBlink = screen(8, {{100, 100, 200, 40, 5}, {100, 300, 400, 100, 2}});

TEST(Clip, TheAnimationBeginsWhereTheScreenStopsBeingBuilt) {
    struct Case {
        const char* name;
        const RecordedFrame &screen, &next;
        bool building;
    };
    // Drawing onto bare ground counts as building. Recolouring something already drawn, or wiping
    // it back to the ground, does not.
    const Case cases[] = {
        {"a title on the ground", kGround, kTitle, true},
        {"more of the page", kTitle, kPage, true},
        {"the title changes colour", kPage, kBlink, false},
        {"the page goes", kPage, kGround, false},
    };
    for (const Case& c : cases) EXPECT_EQ(onlyBuildsOn(c.screen, c.next), c.building) << c.name;
}

// `before` holds 3 and 1 where `own` holds 8, 5 and 2, so the two scenes differ at every pixel and
// the whole screen counts. `half` agrees with `before` on 240 of 480 rows and must still be
// reported; `third` agrees on 160 and must not, so the limit lies between the two.
TEST(Clip, AFrameShowsTheScreenItLooksLikeWhereTheScenesDiffer) {
    const RecordedFrame before = screen(1, {{0, 0, 640, 240, 3}}); // another scene
    const RecordedFrame own = kBlink;
    // Half of the other scene still there, or less.
    const RecordedFrame half = screen(1, {{0, 0, 640, 240, 3}, {0, 240, 640, 240, 8}});
    const RecordedFrame third = screen(8, {{0, 0, 640, 160, 3}});
    struct Case {
        const char* name;
        const RecordedFrame& frame;
        bool shows;
    };
    const Case cases[] = {
        {"the other scene", before, true}, {"its own", own, false},
        {"its ground", kGround, false},    {"half of the other", half, true},
        {"a third", third, false},
    };
    for (const Case& c : cases) EXPECT_EQ(shows(c.frame, shot(before), own), c.shows) << c.name;
}

// The process id in the name keeps test processes that run at once apart, but two of these alive
// in one process would share a folder. The destructor clears it even when a failed ASSERT leaves
// the test early.
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("zk_clip_" + std::to_string(getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
};

// A GIF as --record writes it, each frame 50 ms.
fs::path record(const fs::path& path, std::initializer_list<RecordedFrame> frames) {
    auto file = makeGifRecording(path.parent_path());
    std::uint64_t at = 0;
    std::string error;
    for (RecordedFrame f : frames) {
        EXPECT_TRUE(file->add(f, at, at + 50'000'000, error)) << error;
        // Times are in nanoseconds, and each frame starts where the one before ended: 0 to
        // 50,000,000, then 50,000,000 to 100,000,000.
        at += 50'000'000;
    }
    EXPECT_TRUE(file->finish(path, {}, error)) << error;
    return path;
}

TEST(Clip, JoinsRecordingsFromTheFirstFrameThatAnimates) {
    const Scratch s;
    const fs::path first = record(s.dir / "a.gif", {kGround, kTitle, kPage, kBlink});
    const fs::path second = record(s.dir / "b.gif", {kPage, kBlink});
    const RecordedFrame before = screen(1, {{0, 0, 640, 240, 3}});
    std::string error;
    // In a.gif the steps to kTitle and kPage only build, so its part starts at kPage, the screen
    // before the first real change. b.gif changes at once and is kept whole, which makes two
    // frames from each.
    ASSERT_TRUE(makeClip({{first, second}, {shot(before)}, s.dir / "clip.gif"}, error)) << error;
    std::vector<RecordedFrame> seen;
    std::vector<int> delays;
    ASSERT_TRUE(readGifFrames(
        s.dir / "clip.gif",
        [&](const RecordedFrame& f, int delay) {
            seen.push_back(f);
            delays.push_back(delay);
        },
        error))
        << error;
    const std::vector<const RecordedFrame*> want = {&kPage, &kBlink, &kPage, &kBlink};
    // Stops the test here on a wrong count, since the loop below indexes `seen` by the length of
    // `want`.
    ASSERT_EQ(seen.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_TRUE(seen[k].pixels == want[k]->pixels) << "frame " << k;
    // GIF delays count hundredths of a second, so 50 ms reads back as 5.
    EXPECT_EQ(delays, (std::vector<int>{5, 5, 5, 5}));

    // The page the scene came after, shown at the start of the second recording.
    const fs::path late = record(s.dir / "c.gif", {before, kPage, kBlink});
    EXPECT_FALSE(makeClip({{first, late}, {shot(before)}, s.dir / "bad.gif"}, error));
    EXPECT_NE(error.find("frame 4 shows another scene"), std::string::npos) << error;
    // A refused join must leave no output file behind.
    EXPECT_FALSE(fs::exists(s.dir / "bad.gif"));
}

} // namespace
} // namespace zk::clip
