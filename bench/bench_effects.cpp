// Effect fonts against writing their result with plain stores: the same pixels, each one
// store into a 640x480 byte-per-pixel buffer. Both run interleaved in one benchmark, so the
// ratio compares like with like. The three cases are the heaviest calls of the demo's
// scenes, on the ROM sets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string_view>
#include <vector>

#include "effects/effects.h"
#include "engine/renderers.h"
#include "platform/machine.h"

namespace zk {
namespace {

constexpr int kWidth = 640, kHeight = 480;

using EffectCall = std::function<void(EffectContext&)>;

class Scene {
  public:
    Scene() : e(m) {
        m.basic.screen(12);
        GetRomFonts(e, fonts.rom14.seg, fonts.rom14.off, fonts.current.seg, fonts.current.off);
    }

    // Offsets of the pixels one call leaves in a colour other than 0 on a cleared screen.
    std::vector<std::uint32_t> pixelsOf(const EffectCall& call) {
        m.basic.cls();
        call(ctx);
        std::vector<std::uint32_t> at;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (m.basic.point(x, y) > 0) at.push_back(std::uint32_t(y * kWidth + x));
        return at;
    }

    Machine m;
    Engine e;
    FontState fonts;
    EffectScratch scratch;
    EffectContext ctx{e, fonts, scratch};
};

void BM_Effect(benchmark::State& state, EffectCall call) {
    Scene scene;
    const std::vector<std::uint32_t> pixels = scene.pixelsOf(call);
    std::vector<std::uint8_t> screen(std::size_t(kWidth * kHeight), 0);
    double effectSeconds = 0, baselineSeconds = 0;
    std::uint8_t colour = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        scene.m.basic.cls();
        const auto t0 = Clock::now();
        call(scene.ctx);
        const auto t1 = Clock::now();
        colour = std::uint8_t((colour + 1) & 15);
        for (std::uint32_t at : pixels) screen[at] = colour;
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double effect = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(effect);
        effectSeconds += effect;
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["pixels"] = benchmark::Counter(double(pixels.size()));
    state.counters["pixels/s"] = benchmark::Counter(n * double(pixels.size()) / effectSeconds);
    // How many times longer the effect takes than storing its pixels.
    state.counters["slowdown"] = benchmark::Counter(effectSeconds / baselineSeconds);
}

BENCHMARK_CAPTURE(BM_Effect, ErectorFont_16x38, [](EffectContext& c) {
    std::int16_t x = 550, y = 40;
    ErectorFont(c, "!", x, y, 24, 0, 3, 5, 16, 38);
})->UseManualTime();

BENCHMARK_CAPTURE(BM_Effect, BlockFont_25x44, [](EffectContext& c) {
    std::int16_t x = 30, y = -18;
    BlockFont(c, "YES", x, y, 215, 0, 6, 25, 44);
})->UseManualTime();

BENCHMARK_CAPTURE(BM_Effect, BubbleFont_13chars, [](EffectContext& c) {
    std::int16_t x = 12, y = 400;
    BubbleFont(c, "EYE CATCHERS!", x, y, 48, 0, 9, 2);
})->UseManualTime();

// A scene's drawing calls in script order (the font files replaced by the ROM 8x16 set), the
// case's own call among them: its share of the scene's time says whether it is the scene's
// bottleneck.
struct SceneCall {
    bool isCase;
    EffectCall call;
};

void BM_Scene(benchmark::State& state, std::vector<SceneCall> calls) {
    Scene scene;
    std::vector<double> seconds(calls.size(), 0.0);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        scene.m.basic.cls();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const auto t0 = Clock::now();
            calls[i].call(scene.ctx);
            seconds[i] += std::chrono::duration<double>(Clock::now() - t0).count();
        }
    }
    double all = 0, own = 0, largestOther = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        all += seconds[i];
        if (calls[i].isCase)
            own += seconds[i];
        else
            largestOther = std::max(largestOther, seconds[i]);
    }
    // The case's share of the scene's drawing time, and the largest share of any other call.
    state.counters["case_share"] = benchmark::Counter(own / all);
    state.counters["top_other_share"] = benchmark::Counter(largestOther / all);
}

using I = std::int16_t;

// The construction-font page: nine texts, the last one the 16 x 38 "!".
struct ErectorText {
    bool isCase;
    std::string_view text;
    std::int16_t x, y, xstep, ystep, nodeClr, diagonalClr, xscale, yscale;
};
constexpr ErectorText kErectorTexts[] = {
    {false, "And these are examples of", 24, 10, 23, 0, 6, 4, 2, 4},
    {false, "Erector", 48, 64, 68, 0, 8, 12, 9, 9},
    {false, "As in Erector Set. ERECTOR can be scaled ", 60, 190, 10, 0, 9, 9, 1, 1},
    {false, "TO MANY", 140, 220, 62, 0, 6, 5, 8, 1},
    {false, "SIZES", 10, 200, 18, 0, 5, 2, 2, 16},
    {false, "in one or two colors.", 96, 230, 25, 6, 2, 3, 3, 3},
    {false, "EVERY font you see on this page was done with", 14, 400, 10, 0, 6, 6, 1, 2},
    {false, "just one ZELKO routine", 4, 430, 24, 0, 4, 8, 3, 3},
    {true, "!", 550, 40, 24, 0, 3, 5, 16, 38},
};

std::vector<SceneCall> erectorPage() {
    std::vector<SceneCall> calls;
    for (const ErectorText& t : kErectorTexts) {
        calls.push_back({t.isCase, [t](EffectContext& c) {
                             I x = t.x, y = t.y;
                             ErectorFont(c, t.text, x, y, t.xstep, t.ystep, t.nodeClr,
                                         t.diagonalClr, t.xscale, t.yscale);
                         }});
    }
    return calls;
}

// The style page: renderer lines, six styled titles, the smooth line and the eye-catcher.
const std::vector<SceneCall> kStylePage = {
    {false,
     [](EffectContext& c) {
         I x = 14, y = 16;
         ZK8x14T(c.engine, "Perhaps you want to make a...", x, y, 10, 0, 9);
     }},
    {false,
     [](EffectContext& c) {
         I x = 330, y = 4;
         SlantBoldFont(c, "Bold Statement!", x, y, 18, 0, 8);
     }},
    {false,
     [](EffectContext& c) {
         I x = 333, y = 7;
         SlantBoldFont(c, "Bold Statement!", x, y, 18, 0, 10);
     }},
    {false,
     [](EffectContext& c) {
         I x = 16, y = 62;
         LightsFont(c, "See your name in LIGHTS!", x, y, 26, 0, 14, 12, 4);
     }},
    {false,
     [](EffectContext& c) {
         I x = 68, y = 120;
         TitleBoxFont(c, "MAKE EASY TITLES", x, y, 31, 0, 3, 13);
     }},
    {false,
     [](EffectContext& c) {
         I x = 150, y = 180;
         ItalicFont(c, "Put EMPHASIS in your text!", x, y, 12, 0, 14, 4);
     }},
    {false,
     [](EffectContext& c) {
         I x = 120, y = 230;
         KeyCapFont(c, "Say it with TILES!", x, y, 22, 0, 3);
     }},
    {false,
     [](EffectContext& c) {
         I x = 4, y = 270;
         ZK8x16P(c.engine, c.fonts.current.seg, c.fonts.current.off,
                 "You can have messages of up to *110* COLUMNS WIDE on the screen if you use the "
                 "proportionally",
                 x, y, 9, 0, 6);
         x = 4, y = 288;
         ZK8x16P(c.engine, c.fonts.current.seg, c.fonts.current.off,
                 "spaced assembly language fonts. Beat the 80 column doldrums and have extra room "
                 "with ZELKOR!",
                 x, y, 9, 0, 6);
     }},
    {false,
     [](EffectContext& c) {
         const std::string_view ends = "ZELKOR                         SHINE!";
         I x = 10, y = 310;
         ZK8x14WS3(c.engine, "ZELKOR will make your programs SHINE!", x, y, 16, 0, 4);
         x = 10, y = 311;
         ZK8x14WS3(c.engine, ends, x, y, 16, 0, 12);
         x = 10, y = 312;
         ZK8x14WS3(c.engine, ends, x, y, 16, 0, 3);
         x = 10, y = 311;
         ZK8x14WS3(c.engine, "       will make your programs", x, y, 16, 0, 7);
         x = 10, y = 312;
         ZK8x14WS3(c.engine, "        i l m k   o r p o r m ", x, y, 16, 0, 13);
     }},
    {false,
     [](EffectContext& c) {
         I x = 42, y = 360;
         SmoothFont(c, "Some fonts are really", x, y, 26, 0, 8);
     }},
    {true,
     [](EffectContext& c) {
         I x = 12, y = 400;
         BubbleFont(c, "EYE CATCHERS!", x, y, 48, 0, 9, 2);
     }},
};

// The large-letter page: the big "YES", a two-tone line and two passes of the running colour.
const std::vector<SceneCall> kLargeLetterPage = {
    {false,
     [](EffectContext& c) {
         I x = 10, y = 10;
         ZK8x8(c.engine, "And can you make large letters?", x, y, 8, 0, 13);
     }},
    {true,
     [](EffectContext& c) {
         I x = 30, y = -18;
         BlockFont(c, "YES", x, y, 215, 0, 6, 25, 44);
     }},
    {false,
     [](EffectContext& c) {
         I x = 8, y = 422;
         TwoToneFont(c, "In fact, there are", x, y, 16, 0, 4, 13);
     }},
    {false,
     [](EffectContext& c) {
         for (int pass = 0; pass < 2; ++pass) {
             for (I i = 0; i <= 16; ++i) {
                 I x = 310, y = 430;
                 RunningColourFont(c, "ENDLESS POSSILITIES!", x, y, 16, 0, 8, i);
             }
         }
     }},
};

BENCHMARK_CAPTURE(BM_Scene, ErectorPage, erectorPage());
BENCHMARK_CAPTURE(BM_Scene, StylePage, kStylePage);
BENCHMARK_CAPTURE(BM_Scene, LargeLetterPage, kLargeLetterPage);

} // namespace
} // namespace zk
