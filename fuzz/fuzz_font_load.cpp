// libFuzzer target for font files: the input is a font file, loaded as the start-up loads
// one (a memory image into an 8x16 and into a 16x24 buffer), then drawn with every renderer
// of that source, all 256 codes, on the screen and across its corner. A load
// may fail with the run-time's error; nothing may read or write outside its buffer.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "demo/scenes/state.h"
#include "engine/renderer_table.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace {

namespace fs = std::filesystem;

// One directory for the process: each input is written there as the font file.
const fs::path& dataDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("zk_fuzz_font_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void loadAndDraw(zk::Machine& m, zk::Engine& e, std::uint32_t bufferBytes, zk::GlyphSource source) {
    const std::uint16_t seg = m.basic.dimFar(bufferBytes);
    m.basic.defSeg(seg);
    try {
        m.basic.bload("font.fnt", 0);
    } catch (const zk::PlatformError&) {
        m.basic.defSeg();
        return;
    }
    m.basic.defSeg();
    std::string all(256, '\0');
    for (int c = 0; c < 256; ++c) all[std::size_t(c)] = char(c);
    // Inside the screen, and running off its bottom-right corner into unshown memory.
    constexpr std::int16_t kPlaces[][2] = {{8, 100}, {630, 470}};
    for (const zk::RendererEntry& r : zk::kRendererTable) {
        if (r.form.source != source) continue;
        for (const auto& place : kPlaces) {
            std::int16_t col = place[0], row = place[1];
            zk::writeText(e, r.form, {std::int16_t(seg), 0, all, col, row, 1, 0, 14});
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(dataDir() / "font.fnt", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    zk::MachineConfig config;
    config.dataDirs = {dataDir()};
    zk::Machine machine(config);
    zk::Engine engine(machine);
    machine.basic.screen(12);
    loadAndDraw(machine, engine, zk::kFont8x16BufferBytes, zk::GlyphSource::Font8x16);
    loadAndDraw(machine, engine, zk::kFont16x24BufferBytes, zk::GlyphSource::Font16x24);
    return 0;
}
