// A whole picture load from where the programs find their data, against a memcpy of the
// four planes it produces: the demo's own call, VGXLOAD "LASSEN3" (opened as "LASSEN3.vgx",
// so the name is matched without regard to case), from the directory beside the
// executable, which holds the data files among the programs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "picture/vgx_format.h"
#include "picture/vgxload.h"
#include "platform/machine.h"

namespace zk {
namespace {

void BM_PictureLoadBesideTheProgram(benchmark::State& state) {
    std::error_code ec;
    const auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (!std::filesystem::exists(dir / "LASSEN3.VGX", ec)) {
        state.SkipWithError("no LASSEN3.VGX beside the program");
        return;
    }
    Machine m{MachineConfig{.dataDirs = {dir}}};
    m.basic.screen(12);
    constexpr std::size_t kBytes = vgx::kPlanes * vgx::kPlaneBytes;
    std::vector<std::uint8_t> from(kBytes, 0x5A), to(kBytes);
    using Clock = std::chrono::steady_clock;
    Clock::duration load{}, copy{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        VGXLOAD(m, "LASSEN3", 1);
        const auto t1 = Clock::now();
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        load += t1 - t0;
        copy += t2 - t1;
    }
    const auto entries = std::distance(std::filesystem::directory_iterator(dir, ec),
                                       std::filesystem::directory_iterator());
    state.counters["dir_entries"] = double(entries);
    state.counters["x_copy"] =
        std::chrono::duration<double>(load).count() / std::chrono::duration<double>(copy).count();
}
BENCHMARK(BM_PictureLoadBesideTheProgram);

} // namespace
} // namespace zk
