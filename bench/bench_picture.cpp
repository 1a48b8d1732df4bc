// Picture decoding against a plain copy of what it produces (four planes, 153600 bytes).
// Both run interleaved in one benchmark, so the ratio compares like with like: the decoder
// alone (file bytes in host memory to plane images), and the whole load (file, simulated
// memory, display planes, palette).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "picture/direct_decode.h"
#include "picture/marker_list.h"
#include "picture/vgx_decoder.h"
#include "picture/vgx_encoder.h"
#include "picture/vgxload.h"
#include "platform/machine.h"

namespace zk {
namespace {

constexpr std::size_t kDecodedBytes = vgx::kPlanes * vgx::kPlaneBytes;

// A mountain landscape of the kind the demo shows: a dithered sky, ridges with noisy rock,
// snow on the peaks, a dark valley floor.
std::vector<std::uint8_t> generatedPicture() {
    std::vector<std::uint8_t> planes(kDecodedBytes, 0);
    std::uint32_t noise = 12345;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            noise = noise * 1103515245u + 12345u;
            const double ridge = 200 + 60 * std::sin(x / 57.0) + 25 * std::sin(x / 13.0 + 1);
            const bool dither = ((x ^ y) & 1) != 0;
            int colour;
            if (y < ridge) {
                colour = y < 80 ? 1 : y < 150 ? (dither ? 9 : 1) : 9;
            } else if (y < ridge + 30) {
                colour = (noise >> 16) % 4 == 0 ? 7 : 15;
            } else if (y < 400) {
                colour = (noise >> 16) % 3 == 0 ? 6 : 8;
            } else {
                colour = (noise >> 16) % 8 == 0 ? 2 : 0;
            }
            const std::size_t byte = std::size_t(y) * 80 + std::size_t(x) / 8;
            const auto bit = std::uint8_t(0x80 >> (x % 8));
            for (int k = 0; k < vgx::kPlanes; ++k)
                if (colour & (1 << k)) planes[std::size_t(k) * vgx::kPlaneBytes + byte] |= bit;
        }
    }
    std::array<std::uint8_t, vgx::kPaletteBytes> palette{};
    for (int n = 0; n < 16; ++n)
        for (int c = 0; c < 3; ++c)
            palette[std::size_t(3 * n + c)] = std::uint8_t((n * 4 + c) % 64);
    return EncodeVgx(palette, planes);
}

// The demo's picture when it lies beside the benchmark or in the current directory.
std::vector<std::uint8_t> demoPicture(std::string& source) {
    std::error_code ec;
    const auto exeDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (const auto& dir : {exeDir, std::filesystem::current_path(ec)}) {
        std::ifstream in(dir / "LASSEN3.VGX", std::ios::binary);
        if (!in) continue;
        source = (dir / "LASSEN3.VGX").string();
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    source = "generated 640x480 landscape";
    return generatedPicture();
}

struct Picture {
    Picture() : bytes(demoPicture(source)) {}
    std::string source;
    std::vector<std::uint8_t> bytes;
};

// Decoded planes into host memory, one after the other.
class HostPlanes final : public VgxDecoder::Sink {
  public:
    void store(std::uint32_t index, std::span<const std::uint8_t> words) override {
        std::memcpy(plane() + 2 * index, words.data(), words.size());
    }
    void fill(std::uint32_t index, std::uint32_t count, std::uint16_t value) override {
        std::uint8_t* p = plane() + 2 * index;
        if (value == 0 || value == 0xFFFF) {
            std::memset(p, value & 0xFF, 2 * std::size_t(count));
            return;
        }
        for (std::uint32_t i = 0; i < count; ++i) std::memcpy(p + 2 * i, &value, 2);
    }
    void planeDone(int) override { ++plane_; }
    std::span<std::uint8_t> planeBytes() override { return {plane(), vgx::kPlaneBytes}; }

    void restart() { plane_ = 0; }
    std::vector<std::uint8_t> planes = std::vector<std::uint8_t>(kDecodedBytes);

  private:
    std::uint8_t* plane() { return planes.data() + std::size_t(plane_) * vgx::kPlaneBytes; }
    int plane_ = 0;
};

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Runs `work` and a memcpy of the decoded size in turn, timing each on its own.
template <typename Work>
void againstCopy(benchmark::State& state, const Picture& picture, Work&& work) {
    std::vector<std::uint8_t> from(kDecodedBytes, 0x5A), to(kDecodedBytes);
    Clock::duration workTime{}, copyTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        work();
        const auto t1 = Clock::now();
        std::memcpy(to.data(), from.data(), kDecodedBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        workTime += t1 - t0;
        copyTime += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["us"] = 1e6 * seconds(workTime) / n;
    state.counters["copy_us"] = 1e6 * seconds(copyTime) / n;
    state.counters["x_copy"] = seconds(workTime) / seconds(copyTime);
    state.counters["file_bytes"] = double(picture.bytes.size());
    state.SetLabel(picture.source);
}

std::vector<std::uint8_t> decodedByTheDecoder(std::span<const std::uint8_t> stream) {
    HostPlanes planes;
    VgxDecoder decoder(planes);
    decoder.feed(stream);
    return planes.planes;
}

void BM_PictureDecode(benchmark::State& state) {
    const Picture picture;
    const auto stream = std::span(picture.bytes).subspan(vgx::kPaletteBytes);
    HostPlanes planes;
    againstCopy(state, picture, [&] {
        planes.restart();
        VgxDecoder decoder(planes);
        for (std::size_t at = 0; at < stream.size() && !decoder.finished(); at += vgx::kBlockBytes)
            decoder.feed(
                stream.subspan(at, std::min<std::size_t>(vgx::kBlockBytes, stream.size() - at)));
        benchmark::DoNotOptimize(planes.planes.data());
    });
}
BENCHMARK(BM_PictureDecode);

// Each way the direct decoder takes, on its own over the whole stream at once: the marker list
// where the processor has it, and the scan that processors without AVX-512 take.
template <auto Kernel>
void BM_PictureDecodeKernel(benchmark::State& state) {
    if (Kernel == &vgx::decodeByMarkerList && !vgx::markerListAvailable()) {
        state.SkipWithError("the processor has no marker list");
        return;
    }
    const Picture picture;
    const auto stream = std::span(picture.bytes).subspan(vgx::kPaletteBytes);
    const std::size_t words = stream.size() / 2;
    std::vector<std::uint8_t> planes(kDecodedBytes);
    const auto decode = [&] {
        std::size_t w = 0;
        for (std::size_t plane = 0; plane < vgx::kPlanes && w < words; ++plane, ++w) {
            std::uint8_t* out = planes.data() + plane * vgx::kPlaneBytes;
            const vgx::DirectDecoded done = Kernel(stream.data(), w, words, out, 0);
            // The rest of the plane after its end marker.
            std::memset(out + 2 * std::size_t(done.index), 0, vgx::kPlaneBytes - 2 * done.index);
            w = done.word;
        }
        benchmark::DoNotOptimize(planes.data());
    };
    decode();
    if (planes != decodedByTheDecoder(stream)) {
        state.SkipWithError("the kernel decodes other planes than the decoder");
        return;
    }
    againstCopy(state, picture, decode);
}
BENCHMARK(BM_PictureDecodeKernel<&vgx::decodeByMarkerList>)->Name("BM_PictureDecode/marker_list");
BENCHMARK(BM_PictureDecodeKernel<&vgx::decodeByScanning>)->Name("BM_PictureDecode/scanning");

void BM_PictureLoad(benchmark::State& state) {
    const Picture picture;
    const auto dir = std::filesystem::temp_directory_path() / "zk_bench_picture";
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "BENCH.VGX", std::ios::binary);
        out.write(reinterpret_cast<const char*>(picture.bytes.data()),
                  std::streamsize(picture.bytes.size()));
    }
    Machine m{MachineConfig{.dataDirs = {dir}}};
    m.basic.screen(12);
    againstCopy(state, picture, [&] { VGXLOAD(m, "BENCH", 1); });
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PictureLoad);

// The demo's own call from the directory beside the program, which holds the data files among
// the programs: VGXLOAD "LASSEN3" opens "LASSEN3.vgx", so the name is matched without regard
// to case.
void BM_PictureLoadBesideTheProgram(benchmark::State& state) {
    std::error_code ec;
    const auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (!std::filesystem::exists(dir / "LASSEN3.VGX", ec)) {
        state.SkipWithError("no LASSEN3.VGX beside the program");
        return;
    }
    const Picture picture;
    Machine m{MachineConfig{.dataDirs = {dir}}};
    m.basic.screen(12);
    againstCopy(state, picture, [&] { VGXLOAD(m, "LASSEN3", 1); });
    state.counters["dir_entries"] = double(std::distance(
        std::filesystem::directory_iterator(dir, ec), std::filesystem::directory_iterator()));
}
BENCHMARK(BM_PictureLoadBesideTheProgram);

} // namespace
} // namespace zk
