// Every renderer against the plain way to draw the same line without an adapter model: its
// cell's rows shifted into place and OR-ed into (or cleared from) four bit planes, a word per
// plane and row (bench/text_baselines.h). The two run interleaved over the same lines, so the
// ratio compares like with like: x_planar is the renderer's speed over the baseline's (above
// 1: the renderer is faster).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>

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

template <RendererSpec Form>
void BM_Renderer(benchmark::State& state) {
    constexpr Cell C = cellOf(Form);
    Scene scene;
    const HostFont& font = scene.fontFor(C);
    BitPlanes planes = makeBitPlanes();
    const std::vector<Pen> pens = linePositions(C);
    std::size_t next = 0;
    // Known only at run time, as the renderer's colour argument is.
    std::uint8_t colour = kColour;
    benchmark::DoNotOptimize(colour);
    using Clock = std::chrono::steady_clock;
    Clock::duration renderer{}, planar{};
    for (auto _ : state) {
        const Pen at = pens[next];
        next = next + 1 == pens.size() ? 0 : next + 1;
        const auto t0 = Clock::now();
        scene.drawRenderer(Form, at.x, at.y);
        const auto t1 = Clock::now();
        drawPlanar<C>(planes, font, at.x, at.y, colour);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        renderer += t1 - t0;
        planar += t2 - t1;
    }
    benchmark::DoNotOptimize(planes[0].data());
    const double seconds = std::chrono::duration<double>(renderer).count();
    const double chars = double(state.iterations()) * double(kLine.size());
    state.counters["Mchars/s"] = benchmark::Counter(chars / seconds / 1e6);
    state.counters["x_planar"] =
        benchmark::Counter(std::chrono::duration<double>(planar).count() / seconds);
}

// Every renderer of the table, each against the baseline of its own cell.
template <std::size_t... I>
bool registerRenderers(std::index_sequence<I...>) {
    (benchmark::RegisterBenchmark(("BM_Renderer/" + std::string(kRendererTable[I].name)).c_str(),
                                  BM_Renderer<kRendererTable[I].form>)
         ->UseManualTime(),
     ...);
    return true;
}
[[maybe_unused]] const bool kRegistered =
    registerRenderers(std::make_index_sequence<kRendererTable.size()>());

} // namespace
} // namespace zk::bench
