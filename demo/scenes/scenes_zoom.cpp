/*
 * Draws a page of large letters and a zoom page where the word FONTS grows in pitch, width and
 * colour. The block letters come from the current font, so useFont goes ahead of them, and both
 * zoom rows take their columns from one formula.
 */
#include "demo/scenes/closing.h"
#include "demo/scenes/scene_fonts.h"
#include "demo/scenes/scene_zoom.h"
#include "demo/scenes/scenes.h"
#include "demo/scenes/state.h"
#include "effects/effects.h"
#include "engine/helpers.h"
#include "engine/renderers.h"
#include "picture/palette.h"

namespace zk {

// Moves left by half the width of five letters at 8.5 pixels a step, less 2 pixels a step. Step 1
// gives 288.75, rounded to 289, and pitch 8.5, rounded to the even 8; step 15 gives 19 and 128.
ZoomStep zoomStep(int i) {
    const float fi = float(i);
    return {roundHalfEven(308.0f - 5.0f * fi * 8.5f / 2.0f + 2.0f * fi), roundHalfEven(8.5f * fi)};
}

int RunningColourPass(ProgramState& s, std::string_view text) {
    int calls = 0;
    std::int16_t i = 0;
    while (i <= 16) {
        std::int16_t x = 310, y = 430;
        // The routine takes i by reference as its stepping colour and writes it back, so the loop
        // bounds do not tell the number of calls; it is counted apart.
        RunningColourFont(s.effects, text, x, y, 16, 0, 8, i);
        WaitTicks(s.engine, 2);
        i = std::int16_t(i + 1);
        ++calls;
    }
    return calls;
}

void SceneLargeLetters(ProgramState& s) {
    SetDemoPalette(s.m);
    s.m.basic.line(0, 0, 639, 479, 4, LineKind::Box);

    std::int16_t col = 10, row = 10;
    ZK8x8(s.engine, "And can you make large letters?", col, row, 8, 0, 13);

    useFont(s, FontFile::Caps);
    std::int16_t x = 30, y = -18;
    BlockFont(s.effects, "YES", x, y, 215, 0, 6, 25, 44);

    std::int16_t lineX = 8, lineY = 422;
    TwoToneFont(s.effects, "In fact, there are", lineX, lineY, 16, 0, 4, 13);

    for (int pass = 0; pass < 2; ++pass) RunningColourPass(s, kEndless);
    Pause(s);
}

void SceneZoom(ProgramState& s) {
    s.m.basic.cls();
    SetBorder(s.engine, 40);
    SetBlueRamp(s.m);
    // Set after the ramp so that this colour 15 stands; the last word of both rows uses it.
    s.m.basic.palette(15, RGBColor(24, 24, 63));
    useFont(s, FontFile::Thin2);

    // Upper row: thin and tall at first, wider and flatter at every step.
    for (int i = 1; i <= 14; ++i) {
        ZoomStep step = zoomStep(i);
        std::int16_t y = std::int16_t(5 * i);
        const auto n = std::int16_t(i);
        BlockFont(s.effects, "FONTS", step.x, y, step.pitch, 0, n, n, std::int16_t(26 - i));
    }
    // Step 15 follows the rules of the loop: row 5 * 15 = 75, vertical scale 26 - 15 = 11.
    ZoomStep last = zoomStep(15);
    std::int16_t lastY = 75;
    BlockFont(s.effects, "FONTS", last.x, lastY, last.pitch, 0, 15, 15, 11);

    // Lower row: square letters.
    for (int i = 1; i <= 15; ++i) {
        ZoomStep step = zoomStep(i);
        std::int16_t y = 290;
        const auto n = std::int16_t(i);
        BlockFont(s.effects, "FONTS", step.x, y, step.pitch, 0, n, n, n);
    }
    Pause(s);
}

} // namespace zk
