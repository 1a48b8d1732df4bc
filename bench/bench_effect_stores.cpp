// Effect fonts against storing their final pixels one at a time, built with -O3: (a) into
// four bit planes of 80 bytes a line, the adapter's own layout, each pixel's bit set or
// cleared in every plane; (b) into the packed plane words the adapter model keeps, each pixel
// one read-modify-write of its word. Both baselines' planes are checked equal to the
// adapter's before timing starts. All run interleaved on a cleared screen, so "x_planes" and
// "x_packed" (effect time over baseline time) compare like with like. The calls are the
// demo's own, on its font files or the ROM sets.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "effects/effects.h"
#include "engine/renderers.h"
#include "platform/machine.h"

namespace zk {
namespace {

using I = std::int16_t;

struct Pixel {
    std::uint32_t offset;
    std::uint8_t bit;
    std::uint8_t colour;
};

// The current font source is the ROM 8x16 set, or the demo's font file where `font` names one.
struct Scene {
    explicit Scene(const char* font) : e(m) {
        m.basic.screen(12);
        GetRomFonts(e, fonts.rom14.seg, fonts.rom14.off, fonts.current.seg, fonts.current.off);
        if (font == nullptr) return;
        const std::uint16_t seg = m.basic.dimFar(4096);
        m.basic.defSeg(seg);
        m.basic.bload(font, 0);
        m.basic.defSeg();
        fonts.current = {std::int16_t(seg), 0};
    }
    Machine m{MachineConfig{.dataDirs = {ZK_SOURCE_DIR "/assets"}}};
    Engine e;
    FontState fonts;
    EffectScratch scratch;
    EffectContext ctx{e, fonts, scratch};
};

constexpr std::array<std::uint32_t, 16> kExpanded = [] {
    std::array<std::uint32_t, 16> t{};
    for (unsigned c = 0; c < 16; ++c) t[c] = expandPlanes(c);
    return t;
}();

std::vector<Pixel> finalPixels(const std::uint32_t* planes) {
    std::vector<Pixel> pixels;
    for (std::uint32_t o = 0; o < Vga::kVisibleBytes; ++o) {
        for (unsigned i = 0; i < 8; ++i) {
            const unsigned bit = 0x80u >> i;
            unsigned colour = 0;
            for (unsigned k = 0; k < 4; ++k)
                if (planes[o] & (bit << (8 * k))) colour |= 1u << k;
            if (colour != 0) pixels.push_back({o, std::uint8_t(bit), std::uint8_t(colour)});
        }
    }
    return pixels;
}

struct Case {
    const char* name;
    const char* font;
    void (*call)(EffectContext&);
};

using BitPlanes = std::array<std::vector<std::uint8_t>, 4>;

[[gnu::noinline]] void storePlanes(BitPlanes& planes, const std::vector<Pixel>& pixels) {
    std::uint8_t* const p[4] = {planes[0].data(), planes[1].data(), planes[2].data(),
                                planes[3].data()};
    for (const Pixel& px : pixels) {
        for (unsigned k = 0; k < 4; ++k) {
            const auto set = std::uint8_t(0 - ((px.colour >> k) & 1u));
            std::uint8_t& b = p[k][px.offset];
            b = std::uint8_t((b & ~px.bit) | (set & px.bit));
        }
    }
}

[[gnu::noinline]] void storePacked(std::uint32_t* planes, const std::vector<Pixel>& pixels) {
    for (const Pixel& px : pixels) {
        const std::uint32_t bits = px.bit * 0x01010101u;
        std::uint32_t& word = planes[px.offset];
        word = (word & ~bits) | (kExpanded[px.colour] & bits);
    }
}

bool samePlanes(const BitPlanes& planes, const std::uint32_t* packed) {
    for (std::uint32_t o = 0; o < Vga::kVisibleBytes; ++o)
        for (unsigned k = 0; k < 4; ++k)
            if (planes[k][o] != std::uint8_t(packed[o] >> (8 * k))) return false;
    return true;
}

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_EffectStores(benchmark::State& state, const Case& c) {
    Scene scene(c.font);
    scene.m.basic.cls();
    c.call(scene.ctx);
    const std::uint32_t* screen = scene.m.vga.planes();
    const std::vector<Pixel> pixels = finalPixels(screen);
    BitPlanes planes;
    for (auto& plane : planes) plane.assign(Vga::kVisibleBytes, 0);
    std::vector<std::uint32_t> packed(Vga::kVisibleBytes, 0);
    storePlanes(planes, pixels);
    storePacked(packed.data(), pixels);
    if (!samePlanes(planes, screen) ||
        std::memcmp(packed.data(), screen, packed.size() * sizeof packed[0]) != 0) {
        state.SkipWithError("a baseline's planes differ from the effect's");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration effect{}, planar{}, words{};
    for (auto _ : state) {
        scene.m.basic.cls();
        for (auto& plane : planes) std::fill(plane.begin(), plane.end(), 0);
        std::fill(packed.begin(), packed.end(), 0u);
        const auto t0 = Clock::now();
        c.call(scene.ctx);
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        storePlanes(planes, pixels);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        storePacked(packed.data(), pixels);
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        effect += t1 - t0;
        planar += t2 - t1;
        words += t3 - t2;
        state.SetIterationTime(seconds(t1 - t0));
    }
    state.counters["pixels"] = double(pixels.size());
    state.counters["x_planes"] = seconds(effect) / seconds(planar);
    state.counters["x_packed"] = seconds(effect) / seconds(words);
}

// clang-format off
constexpr Case kCases[] = {
    {"TwoToneFont", nullptr, [](EffectContext& c) {
        I x = 170, y = 48; TwoToneFont(c, "And Subtitle, too", x, y, 16, 0, 15, 7); }},
    {"VerticalFont", nullptr, [](EffectContext& c) {
        I x = 38, y = 285; VerticalFont(c, "Bananas and Lemons", x, y, 0, 8, 14); }},
    {"VerticalWideFont", nullptr, [](EffectContext& c) {
        I x = 8, y = 300; VerticalWideFont(c, "Y-Axis Information", x, y, 0, 10, 1); }},
    {"RunningColourFont", nullptr, [](EffectContext& c) {
        I x = 310, y = 430, s = 8; RunningColourFont(c, "ENDLESS POSSILITIES!", x, y, 16, 0, 8, s); }},
    {"DoubleRowFont", nullptr, [](EffectContext& c) {
        I x = 300, y = 200; DoubleRowFont(c, "00", x, y, 19, 0, 6); }},
    {"SlantBoldFont", "bold.fnt", [](EffectContext& c) {
        I x = 330, y = 4; SlantBoldFont(c, "Bold Statement!", x, y, 18, 0, 8); }},
    {"ItalicFont", "bold.fnt", [](EffectContext& c) {
        I x = 150, y = 180; ItalicFont(c, "Put EMPHASIS in your text!", x, y, 12, 0, 14, 4); }},
    {"BubbleFont", nullptr, [](EffectContext& c) {
        I x = 12, y = 400; BubbleFont(c, "EYE CATCHERS!", x, y, 48, 0, 9, 2); }},
    {"LightsFont", "bold.fnt", [](EffectContext& c) {
        I x = 16, y = 62; LightsFont(c, "See your name in LIGHTS!", x, y, 26, 0, 14, 12, 4); }},
    {"TitleBoxFont", "bold.fnt", [](EffectContext& c) {
        I x = 68, y = 120; TitleBoxFont(c, "MAKE EASY TITLES", x, y, 31, 0, 3, 13); }},
    {"SmoothFont", "thin2.fnt", [](EffectContext& c) {
        I x = 42, y = 360; SmoothFont(c, "Some fonts are really", x, y, 26, 0, 8); }},
    {"ErectorFont_2x4", nullptr, [](EffectContext& c) {
        I x = 24, y = 10; ErectorFont(c, "And these are examples of", x, y, 23, 0, 6, 4, 2, 4); }},
    {"ErectorFont_16x38", nullptr, [](EffectContext& c) {
        I x = 550, y = 40; ErectorFont(c, "!", x, y, 24, 0, 3, 5, 16, 38); }},
    {"BlockFont_4x4", "thin2.fnt", [](EffectContext& c) {
        I x = 120, y = 409; BlockFont(c, "Thank you.", x, y, 40, 0, 12, 4, 4); }},
    {"BlockFont_6x5", nullptr, [](EffectContext& c) {
        I x = 20, y = 200; BlockFont(c, "ZELKOR 4.5", x, y, 54, 0, 14, 6, 5); }},
    {"BlockFont_25x44", nullptr, [](EffectContext& c) {
        I x = 30, y = -18; BlockFont(c, "YES", x, y, 215, 0, 6, 25, 44); }},
};
// clang-format on

const bool kRegistered = [] {
    for (const Case& c : kCases)
        benchmark::RegisterBenchmark((std::string("BM_EffectStores/") + c.name).c_str(),
                                     BM_EffectStores, c)
            ->UseManualTime();
    return true;
}();

} // namespace
} // namespace zk
