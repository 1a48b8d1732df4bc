// Scan-out to the window's ARGB frame against a warm memcpy of the frame's 1,228,800 bytes,
// interleaved in one benchmark so the ratios compare like with like: the one-pass scan-out
// (vector form where the processor has it), its portable form, and the two-pass way of
// colour numbers first and then the palette.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/machine.h"
#include "platform/scanout.h"

namespace zk {
namespace {

void BM_ScanOutArgb(benchmark::State& state) {
    Machine m;
    m.basic.screen(12);
    std::uint32_t seed = 99;
    for (std::size_t i = 0; i < Vga::kVisibleBytes; ++i)
        m.vga.planes()[i] = seed = seed * 1664525u + 1013904223u;
    std::array<std::uint32_t, 16> palette{};
    for (std::size_t i = 0; i < 16; ++i) palette[i] = 0xFF000000u | std::uint32_t(i * 0x0F0F0F);
    ArgbFrame frame;
    scanOutArgb(m, frame);
    const std::size_t bytes = frame.pixels.size() * 4;
    std::vector<std::uint32_t> source(frame.pixels.size(), 1), copy(frame.pixels.size());
    std::vector<std::uint32_t> portable(frame.pixels.size()), twoPass(frame.pixels.size());
    ScreenImage image;
    using Clock = std::chrono::steady_clock;
    Clock::duration onePass{}, plain{}, indexed{}, memcpyTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scanOutArgb(m, frame);
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        std::memcpy(copy.data(), source.data(), bytes);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        planarToArgb(m.vga.planes(), Vga::kVisibleBytes, palette, portable.data(), true);
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        scanOut(m, image);
        for (std::size_t i = 0; i < twoPass.size(); ++i) twoPass[i] = palette[image.pixels[i] & 15];
        benchmark::ClobberMemory();
        const auto t4 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        onePass += t1 - t0;
        memcpyTime += t2 - t1;
        plain += t3 - t2;
        indexed += t4 - t3;
    }
    auto overMemcpy = [&](Clock::duration d) {
        return benchmark::Counter(double(d.count()) / double(memcpyTime.count()));
    };
    // Times over the memcpy's: 1.0 means as fast as copying the finished frame.
    state.counters["x_memcpy"] = overMemcpy(onePass);
    state.counters["portable_x_memcpy"] = overMemcpy(plain);
    state.counters["twopass_x_memcpy"] = overMemcpy(indexed);
    state.counters["vector"] = planarToArgbIsVector() ? 1 : 0;
}
BENCHMARK(BM_ScanOutArgb)->UseManualTime();

} // namespace
} // namespace zk
