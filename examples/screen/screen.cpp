// The friendly front: a screen, a font by name, renderers and effect fonts, a PNG.
#include <cstdio>
#include <exception>

#include <zelkor/zelkor.h>

int main() try {
    zk::Screen screen; // 640x480, 16 colours; files from here, then the installed data
    screen.picture("LASSEN3");
    const zk::Font bold = screen.font("bold.fnt");
    const zk::Font serif = screen.font("bigSerif.fnt");

    // Renderers take a font (or a ROM set), the text, where, and a colour; each returns
    // the pen after the last character.
    zk::Pen pen = screen.text(zk::ZK16x24P, serif, "Mount Lassen", 40, 30, 9);
    screen.text(zk::ZK8x16WSP, bold, "and its hot springs", pen.x + 20, 36, 13);
    screen.text(zk::ZK8x14P, "from the ROM 8x14 set", 40, 64, 0);
    // Effect fonts take a step per character, then their own colours; those that read a
    // font take it first.
    screen.text(zk::LightsFont, bold, "Lights", 40, 300, {26, 0}, 10, 15, 14);
    screen.text(zk::BubbleFont, "Bubbles", 40, 380, {48, 0}, 12, 4);

    screen.savePng("screen.png");
    std::puts("wrote screen.png");
    return 0;
} catch (const std::exception& e) { // "Error 53 occurred (File not found: ...; looked in ...)"
    std::fprintf(stderr, "screen: %s\n", e.what());
    return 1;
}
