// Scan-out against a warm memcpy of what it writes, interleaved in one benchmark so the
// ratios compare like with like: the colour frame (1,228,800 bytes) from each kernel that
// runs here, and the colour numbers (307,200 bytes). Every kernel's output is checked equal
// to the portable one's before timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/machine.h"
#include "platform/scanout.h"
#include "platform/scanout_kernels.h"

namespace zk {
namespace {

using Clock = std::chrono::steady_clock;

struct Timed {
    const char* name;
    ScanKernel kernel;
    Clock::duration colours{}, indices{};
};

void BM_ScanOut(benchmark::State& state) {
    Machine m;
    m.basic.screen(12);
    std::uint32_t seed = 99;
    for (std::size_t i = 0; i < Vga::kVisibleBytes; ++i)
        m.vga.planes()[i] = seed = seed * 1664525u + 1013904223u;
    ColourTable table{};
    for (std::size_t i = 0; i < 16; ++i) table[i] = 0xFF000000u | std::uint32_t(i * 0x0F0F0F);
    const std::uint32_t* planes = m.vga.planes();
    constexpr std::size_t kPixels = 8 * Vga::kVisibleBytes;

    std::vector<std::uint32_t> colours(kPixels), expected(kPixels);
    std::vector<std::uint8_t> indices(kPixels), expectedIndices(kPixels);
    planesToColours(planes, Vga::kVisibleBytes, table, expected.data(), ScanKernel::Portable);
    planesToIndices(planes, Vga::kVisibleBytes, expectedIndices.data(), ScanKernel::Portable);
    std::vector<Timed> kernels;
    for (Timed t : {Timed{"portable", ScanKernel::Portable}, Timed{"ssse3", ScanKernel::Ssse3},
                    Timed{"avx2", ScanKernel::Avx2}}) {
        if (!scanKernelRuns(t.kernel)) continue;
        planesToColours(planes, Vga::kVisibleBytes, table, colours.data(), t.kernel);
        planesToIndices(planes, Vga::kVisibleBytes, indices.data(), t.kernel);
        if (colours != expected || indices != expectedIndices) {
            state.SkipWithError(t.name);
            return;
        }
        kernels.push_back(t);
    }

    std::vector<std::uint32_t> source(kPixels, 1), copy(kPixels);
    std::vector<std::uint8_t> sourceIndices(kPixels, 1);
    ColourFrame frame;
    ScreenImage image;
    Clock::duration memcpyFrame{}, memcpyIndices{}, scanOutColours{}, scanOutIndices{};
    // The copies' targets escape, so that no compiler drops a copy nobody reads.
    benchmark::DoNotOptimize(copy.data());
    benchmark::DoNotOptimize(indices.data());
    auto timed = [](Clock::duration& total, auto&& work) {
        const auto t0 = Clock::now();
        work();
        benchmark::ClobberMemory();
        total += Clock::now() - t0;
    };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scanOutColour(m, frame, ByteOrder::Argb);
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        scanOutColours += t1 - t0;
        timed(memcpyFrame, [&] { std::memcpy(copy.data(), source.data(), kPixels * 4); });
        for (Timed& t : kernels) {
            timed(t.colours, [&] {
                planesToColours(planes, Vga::kVisibleBytes, table, colours.data(), t.kernel);
            });
            timed(t.indices,
                  [&] { planesToIndices(planes, Vga::kVisibleBytes, indices.data(), t.kernel); });
        }
        timed(scanOutIndices, [&] { scanOut(m, image); });
        timed(memcpyIndices, [&] { std::memcpy(indices.data(), sourceIndices.data(), kPixels); });
    }
    // Times over the memcpy's: 1.0 means as fast as copying the finished frame.
    auto over = [](Clock::duration d, Clock::duration base) {
        return benchmark::Counter(double(d.count()) / double(base.count()));
    };
    state.counters["x_memcpy"] = over(scanOutColours, memcpyFrame);
    for (const Timed& t : kernels) {
        state.counters[std::string(t.name) + "_x_memcpy"] = over(t.colours, memcpyFrame);
        state.counters[std::string(t.name) + "_indices_x_memcpy"] = over(t.indices, memcpyIndices);
    }
    state.counters["indices_x_memcpy"] = over(scanOutIndices, memcpyIndices);
}
BENCHMARK(BM_ScanOut)->UseManualTime();

} // namespace
} // namespace zk
