// Whole headless runs of the golden key script, as the command line makes them: plain, a
// seek to its last frame (--at: the keys replayed unseen, then the rest of the run), and
// recorded (--record). The last two also run the plain one in turn, timed on its own, and
// give their time over its as x_plain.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "demo/options.h"
#include "demo/run_program.h"
#include "host/common/headless_host.h"
#include "host/record/recorder.h"
#include "platform/machine.h"

namespace zk {
namespace {

enum class Run { Plain, SeekToEnd, Record };

std::vector<ScriptedKey> goldenKeys() {
    std::ifstream in(ZK_SOURCE_DIR "/tests/golden/keys.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str(), error;
    while (!script.empty() && script.back() == '\n') script.pop_back();
    std::vector<ScriptedKey> keys;
    parseKeyScript(script, keys, error);
    return keys;
}

const MachineConfig kConfig{.dataDirs = {ZK_SOURCE_DIR "/assets"}};

// One run; returns its last frame.
std::uint64_t runOnce(Run run, std::uint64_t lastFrame) {
    ScriptOptions script;
    script.keys = goldenKeys();
    const auto dir = std::filesystem::temp_directory_path() / "zk_bench_record";
    if (run == Run::Record)
        script.record = [dir](const Machine& m) { return std::make_unique<Recorder>(m, dir); };
    HeadlessHost host(std::move(script));
    if (run == Run::SeekToEnd) host.startAt(lastFrame);
    DemoOptions options;
    options.headless = true;
    RunProgram(kConfig, options, host);
    return host.timeline().journal().frames().back();
}

using Clock = std::chrono::steady_clock;

void BM_Run(benchmark::State& state, Run run) {
    const std::uint64_t lastFrame = runOnce(Run::Plain, 0);
    Clock::duration runTime{}, plainTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(runOnce(run, lastFrame));
        const auto t1 = Clock::now();
        runTime += t1 - t0;
        if (run == Run::Plain) continue;
        state.PauseTiming();
        benchmark::DoNotOptimize(runOnce(Run::Plain, lastFrame));
        plainTime += Clock::now() - t1;
        state.ResumeTiming();
    }
    if (run != Run::Plain)
        state.counters["x_plain"] = std::chrono::duration<double>(runTime).count() /
                                    std::chrono::duration<double>(plainTime).count();
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "zk_bench_record");
}
BENCHMARK_CAPTURE(BM_Run, golden_keys, Run::Plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, golden_keys_at_last_frame, Run::SeekToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, golden_keys_recorded, Run::Record)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zk
