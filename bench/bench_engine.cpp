// Renderers against the simplest modern way to draw the same text: each glyph pixel tested
// and stored into a plain 640x480 byte-per-pixel buffer. Both run interleaved in one
// benchmark over the same lines, so the ratio compares like with like.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string_view>
#include <vector>

#include "engine/renderer_index.h"
#include "engine/renderers.h"
#include "engine/trim_tables.h"
#include "platform/machine.h"

namespace zk {
namespace {

constexpr std::string_view kLine = "The quick brown fox jumps over the lazy dog, 0123456789 ZEL!";
static_assert(kLine.size() == 60);
constexpr std::int16_t kXStep = 10; // the longest line, 16-pixel cells included, fits the width
constexpr std::uint8_t kColour = 14;
constexpr int kWidth = 640, kHeight = 480;

enum class Trims { None, Narrow, Wide, Font };

// How the baseline lays out a glyph: the same cell the renderer draws.
struct Layout {
    const char* renderer;
    int glyphWidth; // 8 or 16
    int rows;
    int xScale;
    int repeats;
    int lineStep;
    Trims trims;
};

// Glyph images in host memory, as a modern program would hold them.
struct HostFont {
    std::vector<std::uint8_t> bytes;
    int glyphBytes;
    std::vector<std::int16_t> trims; // 16x24 only

    std::uint16_t row(std::uint8_t c, int r, int width) const {
        const std::uint8_t* g = bytes.data() + std::size_t(c) * std::size_t(glyphBytes);
        if (width == 16) return std::uint16_t(g[2 * r] | (g[2 * r + 1] << 8));
        return g[r];
    }
};

class Scene {
  public:
    Scene() : e(m) {
        m.basic.screen(12);
        std::int16_t seg14, off14, segcur, offcur;
        GetRomFonts(e, seg14, off14, segcur, offcur);
        rom16Seg = segcur;
        rom16Off = offcur;
        rom8x8 = copyOut(0xF000, 0xFA6E, 8, 128, 256);
        rom8x14 = copyOut(std::uint16_t(seg14), std::uint16_t(off14), 14, 256, 256);
        rom8x16 = copyOut(std::uint16_t(segcur), std::uint16_t(offcur), 16, 256, 256);
        buildBigFont();
    }

    const HostFont& fontFor(const Layout& l) const {
        if (l.glyphWidth == 16) return big;
        if (l.rows == 8) return rom8x8;
        return l.rows == 14 ? rom8x14 : rom8x16;
    }

    Machine m;
    Engine e;
    std::int16_t rom16Seg = 0, rom16Off = 0;
    std::uint16_t bigSeg = 0;
    HostFont rom8x8, rom8x14, rom8x16, big;

  private:
    HostFont copyOut(std::uint16_t seg, std::uint16_t off, int glyphBytes, int held, int codes) {
        HostFont f{std::vector<std::uint8_t>(std::size_t(glyphBytes * codes), 0), glyphBytes, {}};
        for (int i = 0; i < glyphBytes * held; ++i)
            f.bytes[std::size_t(i)] = m.memory.read8(seg, std::uint16_t(off + i));
        return f;
    }

    // A 16x24 font made from the ROM 8x16 set: rows stretched to 24, halves doubled.
    void buildBigFont() {
        bigSeg = m.basic.dimFar(12800);
        big = {std::vector<std::uint8_t>(12288, 0), 48, std::vector<std::int16_t>(256, 0)};
        for (int c = 0; c < 256; ++c) {
            for (int r = 0; r < 24; ++r) {
                const std::uint8_t g = rom8x16.bytes[std::size_t(16 * c + r * 2 / 3)];
                const std::size_t at = std::size_t(48 * c + 2 * r);
                big.bytes[at] = std::uint8_t(g << 4 | g >> 4); // right half
                big.bytes[at + 1] = g;                         // left half
            }
            big.trims[std::size_t(c)] = std::int16_t(2 * kNarrowTrims[std::size_t(c)]);
            m.memory.write16(bigSeg, std::uint16_t(12288 + 2 * c),
                             std::uint16_t(big.trims[std::size_t(c)]));
        }
        for (std::size_t i = 0; i < big.bytes.size(); ++i)
            m.memory.write8(bigSeg, std::uint16_t(i), big.bytes[i]);
    }
};

int trimOf(const Layout& l, const HostFont& f, std::uint8_t c) {
    switch (l.trims) {
    case Trims::None:
        return 0;
    case Trims::Narrow:
        return kNarrowTrims[c];
    case Trims::Wide:
        return kWideTrims[c];
    case Trims::Font:
        return f.trims[c];
    }
    return 0;
}

// The baseline: every glyph pixel tested, every set pixel stored.
void drawBaseline(std::vector<std::uint8_t>& screen, const Layout& l, const HostFont& f, int x,
                  int y) {
    for (std::size_t i = 0; i < kLine.size(); ++i) {
        const auto c = std::uint8_t(kLine[i]);
        for (int r = 0; r < l.rows; ++r) {
            const unsigned bits = f.row(c, r, l.glyphWidth);
            for (int b = 0; b < l.glyphWidth; ++b) {
                if (!((bits >> (l.glyphWidth - 1 - b)) & 1)) continue;
                for (int k = 0; k < l.repeats; ++k) {
                    std::uint8_t* p =
                        screen.data() + (y + r * l.lineStep + k) * kWidth + x + b * l.xScale;
                    for (int dx = 0; dx < l.xScale; ++dx) p[dx] = kColour;
                }
            }
        }
        int advance = kXStep;
        if (l.trims != Trims::None) {
            const bool last = i + 1 == kLine.size();
            advance -= trimOf(l, f, c) + (last ? 0 : trimOf(l, f, std::uint8_t(kLine[i + 1])));
        }
        x += advance;
    }
}

struct Pen {
    std::int16_t x, y;
};

// Line starts all over the screen, each line inside it.
std::vector<Pen> linePositions(const Layout& l) {
    const int height = (l.rows - 1) * l.lineStep + l.repeats;
    std::vector<Pen> pens;
    for (int y = 0; y + height <= kHeight; y += 3)
        pens.push_back({std::int16_t((y * 13) % 34), std::int16_t(y)});
    return pens;
}

void drawRenderer(Scene& s, const Layout& l, const NamedRenderer& r, Pen at) {
    std::int16_t col = at.x, row = at.y;
    if (r.withFont) {
        const bool big = l.glyphWidth == 16;
        r.withFont(s.e, big ? std::int16_t(s.bigSeg) : s.rom16Seg, big ? 0 : s.rom16Off, kLine, col,
                   row, kXStep, 0, kColour);
    } else {
        r.fromRom(s.e, kLine, col, row, kXStep, 0, kColour);
    }
}

void BM_Renderer(benchmark::State& state, Layout l) {
    Scene scene;
    const NamedRenderer* r = findRenderer(l.renderer);
    if (!r) {
        state.SkipWithError("no such renderer");
        return;
    }
    const HostFont& font = scene.fontFor(l);
    std::vector<std::uint8_t> screen(std::size_t(kWidth * kHeight), 0);
    const std::vector<Pen> pens = linePositions(l);
    std::size_t next = 0;
    double rendererSeconds = 0, baselineSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Pen at = pens[next];
        next = next + 1 == pens.size() ? 0 : next + 1;
        const auto t0 = Clock::now();
        drawRenderer(scene, l, *r, at);
        const auto t1 = Clock::now();
        drawBaseline(screen, l, font, at.x, at.y);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double renderer = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(renderer);
        rendererSeconds += renderer;
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double chars = double(state.iterations()) * double(kLine.size());
    state.counters["chars/s"] = benchmark::Counter(chars / rendererSeconds);
    state.counters["baseline_chars/s"] = benchmark::Counter(chars / baselineSeconds);
    // Renderer speed over baseline speed: 1.0 or more means the renderer is not slower.
    state.counters["ratio"] = benchmark::Counter(baselineSeconds / rendererSeconds);
}

BENCHMARK_CAPTURE(BM_Renderer, ZK8x16, Layout{"ZK8x16", 8, 16, 1, 1, 1, Trims::None})
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Renderer, ZK8x16P, Layout{"ZK8x16P", 8, 16, 1, 1, 1, Trims::Narrow})
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Renderer, ZK8x14WS3P, Layout{"ZK8x14WS3P", 8, 14, 2, 1, 3, Trims::Wide})
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Renderer, ZK8x8WT, Layout{"ZK8x8WT", 8, 8, 2, 2, 2, Trims::None})
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Renderer, ZK16x24P, Layout{"ZK16x24P", 16, 24, 1, 1, 1, Trims::Font})
    ->UseManualTime();

} // namespace
} // namespace zk
