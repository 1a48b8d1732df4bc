// Draws three lines of text on the simulated 640x480 screen and writes it as hello.png.
#include <cstdio>
#include <string>

#include <zelkor/effects/effects.h>
#include <zelkor/engine/renderers.h>
#include <zelkor/host/image/png_writer.h>
#include <zelkor/platform/machine.h>
#include <zelkor/platform/scanout.h>

int main(int argc, char** argv) {
    zk::MachineConfig config;
    config.dataDirs = {argc > 1 ? argv[1] : ZELKOR_DATADIR}; // where bold.fnt is looked for
    config.writableDataDirs = 0;                             // installed data: read, never changed
    zk::Machine machine(config);
    zk::Engine engine(machine);
    machine.basic.screen(12); // 640x480, 16 colours

    // A font file is a memory image: give it a buffer on the far heap and load it there.
    const std::uint16_t bold = machine.basic.dimFar(4098);
    machine.basic.defSeg(bold);
    machine.basic.bload("bold.fnt", 0);
    machine.basic.defSeg();

    // xstep is the pen's advance per character: 18 for doubled-width cells, 9 for plain ones.
    std::int16_t col = 40, row = 60;
    zk::ZK8x16WSP(engine, std::int16_t(bold), 0, "Hello from the library", col, row, 18, 0, 14);
    // The ROM renderers and effect fonts need to know where the adapter keeps its sets.
    zk::FontState fonts;
    zk::GetRomFonts(engine, fonts.rom14.seg, fonts.rom14.off, fonts.current.seg, fonts.current.off);
    col = 40, row = 100;
    zk::ZK8x14P(engine, "and from the ROM 8x14 set", col, row, 9, 0, 11);

    // Effect fonts read their glyphs from the ROM 8x14 set or the current font source.
    fonts.current = {std::int16_t(bold), 0};
    zk::EffectScratch scratch;
    zk::EffectContext effects{engine, fonts, scratch};
    std::int16_t x = 40, y = 160;
    zk::BubbleFont(effects, "Bubbles", x, y, 48, 0, 12, 4);

    zk::ScreenImage screen;
    zk::scanOut(machine, screen);
    std::string error;
    if (!zk::writeIndexedPng("hello.png", screen.width, screen.height, screen.pixels,
                             screen.palette, &error)) {
        std::fprintf(stderr, "hello: %s\n", error.c_str());
        return 1;
    }
    std::puts("wrote hello.png");
    return 0;
}
