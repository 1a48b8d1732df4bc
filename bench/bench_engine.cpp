// Renderers against the simplest fast ways to draw the same text without an adapter model:
// (a) pixel by pixel, (b) eight pixels a step, both into a byte-per-pixel screen, and (c)
// straight into four bit planes. All run interleaved over the same lines in one benchmark,
// so the ratios compare like with like; each ratio is the renderer's speed over the
// baseline's (above 1: the renderer is faster).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/text_baselines.h"

namespace zk::bench {
namespace {

struct Pen {
    int x, y;
};

// Line starts all over the screen, each line inside it.
std::vector<Pen> linePositions(const Cell& l) {
    const int height = (l.rows - 1) * l.lineStep + l.repeats;
    std::vector<Pen> pens;
    for (int y = 0; y + height <= kHeight; y += 3) pens.push_back({(y * 13) % 34, y});
    return pens;
}

template <Cell C>
void BM_Renderer(benchmark::State& state, const char* name) {
    Scene scene;
    const NamedRenderer* r = findRenderer(name);
    if (!r) {
        state.SkipWithError("no such renderer");
        return;
    }
    const HostFont& font = scene.fontFor(C);
    std::vector<std::uint8_t> perPixel(std::size_t(kWidth * kHeight), 0), masked = perPixel;
    BitPlanes planes = makeBitPlanes();
    const std::vector<Pen> pens = linePositions(C);
    std::size_t next = 0;
    // Known only at run time, as the renderer's colour argument is.
    std::uint8_t colour = kColour;
    benchmark::DoNotOptimize(colour);
    using Clock = std::chrono::steady_clock;
    Clock::duration renderer{}, a{}, b{}, c{};
    for (auto _ : state) {
        const Pen at = pens[next];
        next = next + 1 == pens.size() ? 0 : next + 1;
        const auto t0 = Clock::now();
        scene.drawRenderer(*r, C, at.x, at.y);
        const auto t1 = Clock::now();
        drawPerPixel<C>(perPixel.data(), font, at.x, at.y, colour);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        drawMaskTable<C>(masked.data(), font, at.x, at.y, colour);
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        drawPlanar<C>(planes, font, at.x, at.y, colour);
        benchmark::ClobberMemory();
        const auto t4 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        renderer += t1 - t0;
        a += t2 - t1;
        b += t3 - t2;
        c += t4 - t3;
    }
    benchmark::DoNotOptimize(perPixel.data());
    benchmark::DoNotOptimize(masked.data());
    benchmark::DoNotOptimize(planes[0].data());
    const double seconds = std::chrono::duration<double>(renderer).count();
    const double chars = double(state.iterations()) * double(kLine.size());
    auto over = [&](Clock::duration baseline) {
        return benchmark::Counter(std::chrono::duration<double>(baseline).count() / seconds);
    };
    state.counters["Mchars/s"] = benchmark::Counter(chars / seconds / 1e6);
    state.counters["x_perpixel"] = over(a);
    state.counters["x_masks"] = over(b);
    state.counters["x_planar"] = over(c);
}

// Registered by hand: the capture macros cannot name a template instance.
[[maybe_unused]] const bool kRegistered = [] {
    benchmark::RegisterBenchmark("BM_Renderer/ZK8x16", BM_Renderer<k8x16>, "ZK8x16")
        ->UseManualTime();
    benchmark::RegisterBenchmark("BM_Renderer/ZK8x16P", BM_Renderer<k8x16P>, "ZK8x16P")
        ->UseManualTime();
    benchmark::RegisterBenchmark("BM_Renderer/ZK8x14WS3P", BM_Renderer<k8x14WS3P>, "ZK8x14WS3P")
        ->UseManualTime();
    benchmark::RegisterBenchmark("BM_Renderer/ZK8x8WT", BM_Renderer<k8x8WT>, "ZK8x8WT")
        ->UseManualTime();
    benchmark::RegisterBenchmark("BM_Renderer/ZK16x24P", BM_Renderer<k16x24P>, "ZK16x24P")
        ->UseManualTime();
    return true;
}();

} // namespace
} // namespace zk::bench
