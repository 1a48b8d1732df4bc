/*
 * Draws the closing sequence: a star field with a ring of letters turning over it, a line of text
 * repainted in one colour after another, then a last line and the closing screen. SceneFinale sets
 * the font segment first, because StarRing reads it from the shared program state. StarRing keeps
 * control until a key arrives or its ring has run its course; SceneFinale ignores the counts that
 * StarRing and FunLine return.
 */
#include <array>
#include <cstdint>
#include <string_view>

#include "demo/scenes/closing.h"
#include "demo/scenes/scene_finale.h"
#include "demo/scenes/scene_fonts.h"
#include "demo/scenes/scenes.h"
#include "demo/scenes/state.h"
#include "effects/effects.h"
#include "engine/helpers.h"
#include "engine/renderers.h"

namespace zk {

namespace {
constexpr std::string_view kRingText = "ZELKOR! ZELKOR! ";
constexpr float kRadiansPerDegree = 0.0174533f;

void drawStars(Basic& b) {
    for (int star = 0; star < 100; ++star) {
        for (int clr : {8, 7, 15}) {
            // Two named values fix which random number becomes x; written as call arguments, their
            // order of evaluation would be unspecified.
            const float r1 = b.rnd();
            const float r2 = b.rnd();
            b.pset(roundHalfEven(r1 * 640.0f), roundHalfEven(r2 * 480.0f), clr);
        }
    }
}
} // namespace

int StarRing(ProgramState& s) {
    Basic& b = s.m.basic;
    b.paletteReset();
    drawStars(b);

    const auto n = std::int16_t(kRingText.size());
    // Whole degrees: 360 / 16 gives 22, so the sixteen letters span 330 degrees and a gap of 30 is
    // left between the last and the first.
    const auto angleStep = std::int16_t(360 / n);
    struct Position {
        std::int16_t col = 0, row = 0;
    };
    std::array<Position, kRingText.size()> drawn{};
    std::int16_t radiusX = 300, radiusY = 0;
    const std::int16_t fontOff = 0;

    FlushKeys(s.engine);
    int frames = 0;
    for (;;) {
        for (int d = 357; d >= 0; d -= 3) {
            int a = d - 180;
            std::int16_t c = 1;
            for (std::size_t k = 0; k < drawn.size(); ++k) {
                const std::int16_t y =
                    roundHalfEven(b.sin(float(a) * kRadiansPerDegree) * float(radiusY) + 170.0f);
                const std::int16_t x = roundHalfEven(
                    b.cos(float(a + 40) * kRadiansPerDegree) * float(radiusX) + 300.0f);
                const std::string_view ch = kRingText.substr(k, 1);
                ZK8x16WS(s.engine, s.fonts.current.seg, fontOff, ch, drawn[k].col, drawn[k].row, 8,
                         0, 0);
                // The pen the renderer hands back is one cell on; the table must keep where
                // the character stands, or the next frame would erase beside it.
                std::int16_t col = x, row = y;
                ZK8x16WS(s.engine, s.fonts.current.seg, fontOff, ch, col, row, 8, 0, c);
                c = std::int16_t(c + 1);
                // Colour 0 is what the erase pass draws in, so the cycle goes from 15 back to 1.
                if (c == 16) c = 1;
                drawn[k] = {x, y};
                a += angleStep;
            }
            ++frames;
            // The horizontal radius falls from 300 through zero, where the ring folds flat and
            // reopens mirrored, to -184, so without a key the loop ends after 484 frames.
            radiusX = std::int16_t(radiusX - 1);
            radiusY = std::int16_t(radiusY + 1);
            if (radiusY > 40) radiusY = 40;
            // Both halves of the test are evaluated: the key read happens in every frame.
            const bool keyed = !b.inkey().empty();
            if (radiusX <= -184 || keyed) return frames;
        }
    }
}

int FunLine(ProgramState& s) {
    int calls = 0;
    for (std::int16_t i = 0; i <= 16; ++i) {
        std::int16_t c = i;
        std::int16_t x = 180, y = 270;
        RunningColourFont(s.effects, "ZELKOR are fun!", x, y, 18, 0, 8, c);
        WaitTicks(s.engine, 2);
        ++calls;
    }
    return calls;
}

void SceneFinale(ProgramState& s) {
    s.m.basic.cls();
    s.fonts.current.seg = fontSeg(s, FontFile::Caps);
    StarRing(s);
    FunLine(s);
    std::int16_t col = 60, row = 310;
    ZK16x24P(s.engine, fontSeg(s, FontFile::BigDrop), 0, "And Your Satisfaction Is Guaranteed.",
             col, row, 20, 0, 5);
    ClosingScreen(s);
}

} // namespace zk
