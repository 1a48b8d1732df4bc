#include <array>
#include <cstdint>
#include <string_view>

#include "demo/scenes/closing.h"
#include "demo/scenes/scenes.h"
#include "demo/scenes/state.h"
#include "engine/renderers.h"
#include "picture/palette.h"

namespace zk {

namespace {

constexpr auto kComplaint = std::to_array<std::string_view>({
    "",
    "",
    "   If you've ever tried to add text to a graphics screen in QuickBASIC, you know",
    "that it is difficult.  Not only do you have to use text coordinates instead of",
    "the coordinates your information is in, but also the background color you so",
    "painstakingly designed gets wrecked under the text. ",
    "",
    "",
    "   This text you see here is normal graphics text using the QuickBASIC PRINT",
    "statement in VGA 640x480 Screen Mode 12. You get two choices, either an",
    "8x8 pixel character set or an 8x16 set (depending on your WIDTH statement.)",
    "",
    "",
});

constexpr auto kBigDeal = std::to_array<std::string_view>({
    "  Big deal!  Not much good for titles, legends or labels, even with 16",
    "colors.  You only get one font per screen and you can't even change the",
    "background color in VGA SCREEN 12 mode...",
});

// The demo palette, a grey ground around a ring whose inside stays black, and the font
// sources every later scene reads.
void openingPreamble(ProgramState& s) {
    Basic& b = s.m.basic;
    SetDemoPalette(s.m);
    b.circle(320, 220, 150.0f, 12);
    b.paint(0, 0, 8, 12);
    FontState& f = s.fonts;
    GetRomFonts(s.engine, f.rom14.seg, f.rom14.off, f.current.seg, f.current.off);
    f.saved16 = f.current;
}

} // namespace

void SceneLinePrint(ProgramState& s) {
    openingPreamble(s);
    Basic& b = s.m.basic;
    // The platform's own print paints an opaque cell behind every character: the point of
    // the scene is the black bands it cuts through the ground.
    b.color(7);
    for (auto line : kComplaint) b.print(line);
    b.color(12);
    for (auto line : kBigDeal) b.print(line);
    Pause(s);
}

void SceneEngineText(ProgramState& s) {
    FontState& f = s.fonts;
    f.current = f.saved16;
    std::int16_t col = 10, row = 340;
    ZK8x16P(s.engine, f.current.seg, f.current.off,
            "But what if your QuickBASIC program went straight to video ROM or disk and got", col,
            row, 10, 0, 14);
    std::int16_t col2 = 10, row2 = 356;
    ZK8x16P(s.engine, f.current.seg, f.current.off, "the character data for itself? . . .", col2,
            row2, 10, 0, 14);
    Pause(s);
}

} // namespace zk
