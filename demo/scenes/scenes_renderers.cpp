#include <cstdint>
#include <string_view>

#include "demo/scenes/scenes.h"
#include "demo/scenes/state.h"
#include "effects/effects.h"
#include "engine/helpers.h"
#include "engine/renderers.h"
#include "picture/palette.h"

namespace zk {

namespace {

constexpr std::string_view kFan = "   Interesting  EFFECTS ";
// Blank where a letter of kFan stays still, so a redraw recolours only the others.
constexpr std::string_view kFanRedraw = "   I t r s i g  EFFECTS !";
constexpr std::string_view kMover = "MOVE AROUND";

bool keyWaiting(ProgramState& s) {
    return !s.m.basic.inkey().empty();
}

void pageGround(ProgramState& s) {
    Basic& b = s.m.basic;
    b.cls();
    SetDemoPalette(s.m);
    b.line(0, 0, 640, 480, 8, LineKind::FilledBox);
    SetBorder(s.engine, 40);
    b.line(0, 0, 639, 479, 0, LineKind::Box);
}

// Squeezed and stretched pitch, text over lines and circles, text at any place and slope.
void spacingAndPlacement(ProgramState& s) {
    Engine& e = s.engine;
    Basic& b = s.m.basic;
    std::int16_t row = 20;
    std::int16_t col = 4;
    ZK8x14(e, "With ZELKOR, a long message can be squeezed.", col, row, 7, 0, 14);
    col = 334;
    ZK8x14(e, "Or STRETCHED out.", col, row, 17, 0, 13);

    row = std::int16_t(row + 30);
    b.line(0, row + 8, 639, row + 8, 0);
    for (int x = 0; x <= 640; x += 40) b.circle(x, row + 8, 15.0f, 0);
    col = 4;
    ZK8x16(e, s.fonts.saved16.seg, s.fonts.saved16.off,
           "Notice that the text does not affect the underlying graphics.", col, row, 9, 0, 12);

    row = std::int16_t(row + 40);
    col = 80;
    ZK8x14(e, "You can put it          you want and at any x or y stepping.", col, row, 8, 0, 15);
    row = std::int16_t(row + 4);
    col = 200;
    ZK8x14(e, "anywhere", col, row, 8, -1, 11);
}

void spacingAndMixedSets(ProgramState& s) {
    Engine& e = s.engine;
    constexpr std::string_view kProportional = "You can proportionally space ROM fonts!";
    std::int16_t col = 250, row = 275;
    ZK8x14(e, kProportional, col, row, 9, 0, 11);
    col = 250, row = 290;
    ZK8x14P(e, kProportional, col, row, 10, 0, 11);

    s.fonts.current = s.fonts.saved16;
    constexpr std::string_view kMix = "You can mix 8x8, 8x12 and 8x14 ROM fonts!";
    col = 160, row = 360;
    ZK8x8(e, kMix, col, row, 9, 0, 7);
    col = 160, row = 370;
    ZK8x14(e, kMix, col, row, 9, 0, 7);
    col = 160, row = 384;
    ZK8x16(e, s.fonts.current.seg, s.fonts.current.off, kMix, col, row, 9, 0, 7);
}

// Nine copies from vertical (pitch 0, slope 8) to horizontal (pitch 16, slope 0).
void fan(ProgramState& s, std::string_view text, std::int16_t firstClr, bool lastInNine) {
    for (std::int16_t i = 0; i <= 8; ++i) {
        std::int16_t col = 60, row = 140;
        std::int16_t clr = std::int16_t(firstClr + i);
        if (lastInNine && i == 8) clr = 9;
        ZK8x14(s.engine, text, col, row, std::int16_t(2 * i), std::int16_t(8 - i), clr);
    }
}

void moverBox(ProgramState& s, std::int16_t clr) {
    s.m.basic.line(376, 230, 490, 263, clr, LineKind::FilledBox);
    s.m.basic.line(376, 230, 490, 263, 0, LineKind::Box);
}

// The text bobs between rows 235 and 245, changing colour at every turn; every sixteen
// turns the box behind it and a frame below take the next colour.
void bobbingAnimation(ProgramState& s) {
    Engine& e = s.engine;
    FlushKeys(e);
    std::int16_t y = 240, d = 1, c = 0, f = 0;
    moverBox(s, 8);
    do {
        // The erase copy uses y and d as they stand now, so at a turn it lands two rows off.
        std::int16_t col = 380, row = std::int16_t(y - d);
        ZK8x8T(e, kMover, col, row, 10, 0, 8);
        col = 380, row = y;
        ZK8x8T(e, kMover, col, row, 10, 0, c);
        y = std::int16_t(d > 0 ? y + 1 : y - 1);
        if (y < 236 || y > 244) {
            d = std::int16_t(-d);
            ++c;
        }
        fan(s, kFanRedraw, std::int16_t(c + 1), false);
        if (f == 15) f = -1;
        if (c > 15) {
            c = 0;
            ++f;
            moverBox(s, f);
            s.m.basic.line(230, 270, 610, 310, f, LineKind::Box);
        }
    } while (!keyWaiting(s));
}

// Text as fast as the renderers go: five randomly coloured copies in one of three ROM
// cells on every 16th row, the whole screen over and over.
void speedLoop(ProgramState& s) {
    Engine& e = s.engine;
    Basic& b = s.m.basic;
    constexpr std::string_view kFast = "ZELKOR is FAST! ";
    FlushKeys(e);
    do {
        for (std::int16_t y = 1; y <= 471; y = std::int16_t(y + 16)) {
            std::int16_t x = 4;
            for (int copy = 0; copy < 5; ++copy) {
                const std::int16_t c = roundHalfEven(b.rnd() * 14.0f + 1.0f);
                const std::int16_t r = roundHalfEven(b.rnd() * 3.0f);
                if (r == 1) {
                    std::int16_t row = std::int16_t(y + 4);
                    ZK8x8(e, kFast, x, row, 8, 0, c);
                } else if (r == 2) {
                    std::int16_t row = std::int16_t(y + 1);
                    ZK8x14(e, kFast, x, row, 8, 0, c);
                } else {
                    std::int16_t row = y;
                    ZK8x8T(e, kFast, x, row, 8, 0, c);
                }
            }
        }
    } while (!keyWaiting(s));
}

// 0-16 with 16 (and the rare 17) taken as black.
std::int16_t randomColour(Basic& b) {
    const std::int16_t c = roundHalfEven(b.rnd() * 17.0f);
    return c > 15 ? std::int16_t(0) : c;
}

std::uint16_t randomFont(ProgramState& s) {
    switch (roundHalfEven(s.m.basic.rnd() * 4.0f)) {
    case 1:
        return s.font(FontFile::Thin2);
    case 2:
        return s.font(FontFile::Caps);
    case 3:
        return s.font(FontFile::Delux);
    default:
        return s.font(FontFile::Bold);
    }
}

// The girder word in a random 8x16 font, its node and brace colours changed in turn.
void funLoop(ProgramState& s) {
    Engine& e = s.engine;
    Basic& b = s.m.basic;
    constexpr std::string_view kFun = "And Fun!";
    b.line(60, 200, 586, 304, 0, LineKind::FilledBox);
    b.line(60, 200, 586, 304, 8, LineKind::Box);
    s.fonts.current.off = 0;
    FlushKeys(e);
    std::int16_t c1 = 0, c2 = 9;
    do {
        s.fonts.current.seg = std::int16_t(randomFont(s));
        c1 = randomColour(b);
        std::int16_t x = 70, y = 200;
        ErectorFont(s.effects, kFun, x, y, 65, 0, c1, c2, 8, 8);
        WaitTicks(e, 1);
        c2 = randomColour(b);
        x = 70, y = 200;
        ErectorFont(s.effects, kFun, x, y, 65, 0, c1, c2, 8, 8);
        WaitTicks(e, 1);
    } while (!keyWaiting(s));
}

} // namespace

void SceneRendererShowcase(ProgramState& s) {
    pageGround(s);
    spacingAndPlacement(s);
    spacingAndMixedSets(s);
    fan(s, kFan, 0, true);
    s.m.basic.line(370, 443, 628, 443, 1);
    std::int16_t col = 372, row = 420;
    ZK8x14T(s.engine, "And that's only the beginning...", col, row, 8, 0, 14);
    bobbingAnimation(s);
    s.m.basic.cls();
}

void SceneSpeedAndFun(ProgramState& s) {
    speedLoop(s);
    funLoop(s);
}

} // namespace zk
