/*
 * Draws three demo pages: a chart with random points, a labelled map picture, and pop-up text
 * windows followed by a large-font showcase. They share the program state, whose current font the
 * stamp helpers read at the moment of the call, so useFont has to run before them. Repeated labels
 * sit in constant tables drawn in order, later copies over earlier ones. The chart and the map end
 * in Pause, while the third page hands Pause to the showcase as a callback and then clears the
 * screen.
 */
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "demo/scenes/closing.h"
#include "demo/scenes/scene_fonts.h"
#include "demo/scenes/scenes.h"
#include "demo/scenes/state.h"
#include "effects/effects.h"
#include "engine/helpers.h"
#include "engine/renderers.h"
#include "picture/palette.h"
#include "picture/plane_copy.h"
#include "picture/vgxload.h"
#include "textwin/textwin.h"

namespace zk {

namespace {

using i16 = std::int16_t;

// One renderer call's arguments after its text; each call gets fresh pen variables.
struct Stamp {
    std::string_view text;
    i16 col, row, xstep, ystep, clr;
};

// The renderer takes its pen variables by reference and moves them, so they are copied out of the
// const Stamp and the table entry keeps its starting place.
void stamp8x16(ProgramState& s, const Stamp& t) {
    i16 col = t.col, row = t.row;
    ZK8x16(s.engine, s.fonts.current.seg, s.fonts.current.off, t.text, col, row, t.xstep, t.ystep,
           t.clr);
}

void stamp8x16P(ProgramState& s, const Stamp& t) {
    i16 col = t.col, row = t.row;
    ZK8x16P(s.engine, s.fonts.current.seg, s.fonts.current.off, t.text, col, row, t.xstep, t.ystep,
            t.clr);
}

void stamp8x16WSP(ProgramState& s, const Stamp& t) {
    i16 col = t.col, row = t.row;
    ZK8x16WSP(s.engine, s.fonts.current.seg, s.fonts.current.off, t.text, col, row, t.xstep,
              t.ystep, t.clr);
}

// The random points land in the plot area; each is tagged in its own colour.
void dataPoints(ProgramState& s, float xbase, float yspan) {
    Basic& b = s.m.basic;
    // Counting from 1 to 15 skips colour 0, the fill of the plot box, on which a tag would vanish.
    for (i16 i = 1; i <= 15; ++i) {
        // With xbase 114 and yspan 200, x falls between 114 and 514 and y between 80 and 280,
        // inside the plot box of 100 to 540 by 80 to 380.
        const i16 x = roundHalfEven(b.rnd() * 400.0f + xbase);
        const i16 y = roundHalfEven(b.rnd() * yspan + 80.0f);
        b.circle(x, y, 3, 7);
        i16 col = i16(x + 4), row = y;
        ZK8x8P(s.engine, "DATA", col, row, 8, 0, i);
    }
}

void axisTicks(ProgramState& s) {
    Basic& b = s.m.basic;
    for (int x = 100; x <= 540; x += 40) {
        b.line(x, 380, x, 384, 7);
        i16 col = i16(x - 18), row = 388;
        ZK8x8(s.engine, str(x), col, row, 7, 0, 13);
    }
    for (int y = 80; y <= 360; y += 40) {
        b.line(100, y, 96, y, 7);
        // Starting four rows up centres the 8-row digits on the tick.
        i16 col = 64, row = i16(y - 4);
        // The label is the pixel row plus 26, so the ticks read from 106 at row 80 to 386 at row
        // 360.
        ZK8x8(s.engine, str(y + 26), col, row, 8, 0, 13);
    }
}

// Small labels come in pairs: colour 13 first, then colour 10 one pixel left and one down, so
// swapping a pair would put the shadow on top. "Broke" climbs 3 rows a letter from column 160 and
// its five letters end near 210, where "off" starts and drops 4 rows a letter.
constexpr std::array<Stamp, 17> kMapLabels = {{
    {"LASSEN PEAK", 352, 1, 11, 0, 8},
    {"LASSEN PEAK", 351, 2, 11, 0, 14},
    {"LASSEN PEAK", 350, 3, 11, 0, 9},
    {"Bumpass", 446, 135, 10, 0, 13},
    {"Bumpass", 445, 136, 10, 0, 10},
    {"Mountain", 446, 149, 10, 0, 13},
    {"Mountain", 445, 150, 10, 0, 10},
    {"Ski Heil", 261, 150, 10, 0, 13},
    {"Ski Heil", 260, 151, 10, 0, 10},
    {"Peak", 261, 164, 10, 0, 13},
    {"Peak", 260, 165, 10, 0, 10},
    {"Broke", 161, 260, 10, -3, 13},
    {"Broke", 160, 261, 10, -3, 10},
    {"off", 212, 250, 10, 4, 13},
    {"off", 211, 251, 10, 4, 10},
    {"Mountain", 161, 274, 10, 0, 13},
    {"Mountain", 160, 275, 10, 0, 10},
}};

constexpr std::array<Stamp, 6> kHotSprings = {{
    {"HOT", 382, 244, 11, 0, 14},
    {"HOT", 381, 244, 11, 0, 0},
    {"HOT", 380, 244, 11, 0, 12},
    {"SPRINGS", 381, 260, 11, 0, 14},
    {"SPRINGS", 380, 260, 11, 0, 0},
    {"SPRINGS", 379, 260, 11, 0, 12},
}};

// The picture as the title page left it, from the cache when there is one.
void restorePicture(ProgramState& s) {
    // The flag must be -1 only while pictureCache holds the picture's planes; any other value
    // loads the file again. Both paths need paletteBuffer filled beforehand, since nothing here
    // writes it.
    if (s.pictureCacheFlag == -1) {
        RestorePalette(s.m, s.paletteBuffer, 0);
        PlaneCopy(s.m, s.pictureCache, 0);
        return;
    }
    VGXLOAD(s.m, kPictureName, 1);
    RestorePalette(s.m, s.paletteBuffer, 0);
}

// This byte separates paragraphs in the string given to TextBox, so it must not occur within
// ordinary text.
constexpr char kParagraph = char(254);

std::string windowText() {
    // The explicit std::string makes each + append; a bare literal plus a char would be pointer
    // arithmetic.
    const std::string first = std::string("   ZELKOR also comes with a Pop-Up Text Window for "
                                          "graphics mode!") +
                              kParagraph +
                              "   A long string can be printed with automatic word-wrap and "
                              "imbedded paragraph markers." +
                              kParagraph;
    const std::string second = std::string("   These windows use the assembly language ZELKO "
                                           "routines for the fastest possible execution.") +
                               kParagraph +
                               "   And ZELKOR TextBox windows allow you six different font "
                               "*SIZE* choices (unlimited font styles.)";
    return first + second;
}

struct Window {
    i16 size, width, x, y, boxClr, frameClr, textClr;
};

void showWindow(ProgramState& s, const Window& w, const std::string& text) {
    // Width and y go in as local copies, so the const Window stays as it was whatever the call
    // does with them.
    i16 width = w.width, y = w.y;
    TextBox(s.effects, w.size, width, text, w.x, y, w.boxClr, w.frameClr, w.textClr);
}

} // namespace

void SceneChart(ProgramState& s) {
    Basic& b = s.m.basic;
    SetBorder(s.engine, 32);
    b.line(0, 0, 640, 480, 8, LineKind::FilledBox);
    b.line(0, 0, 639, 479, 12, LineKind::Box);
    b.line(100, 80, 540, 380, 0, LineKind::FilledBox);
    b.line(100, 80, 540, 380, 7, LineKind::Box);

    useFont(s, FontFile::Caps);
    constexpr std::string_view kTitle = "TITLE OF YOUR GRAPH";
    // The two copies in colour 0 go down first, and the ones in 7 and 6 land three pixels to the
    // right over them, which leaves a dark edge on the left.
    for (const Stamp& t : {Stamp{kTitle, 130, 10, 22, 0, 0}, Stamp{kTitle, 130, 11, 22, 0, 0},
                           Stamp{kTitle, 133, 12, 22, 0, 7}, Stamp{kTitle, 133, 13, 22, 0, 6}})
        stamp8x16WSP(s, t);
    i16 x = 170, y = 48;
    TwoToneFont(s.effects, "And Subtitle, too", x, y, 16, 0, 15, 7);

    axisTicks(s);

    i16 yx = 8, yy = 300;
    VerticalWideFont(s.effects, "Y-Axis Information", yx, yy, 0, 10, 1);
    i16 vx = 38, vy = 285;
    VerticalFont(s.effects, "Bananas and Lemons", vx, vy, 0, 8, 14);
    i16 xcol = 220, xrow = 400;
    ZK8x14T(s.engine, "X-Axis Information", xcol, xrow, 10, 0, 1);
    i16 acol = 240, arow = 430;
    ZK8x14(s.engine, "Apples and Oranges", acol, arow, 8, 0, 14);

    dataPoints(s, 114.0f, 200.0f);
    dataPoints(s, 110.0f, 280.0f);
    Pause(s);
}

void SceneMap(ProgramState& s) {
    Basic& b = s.m.basic;
    b.cls();
    SetBorder(s.engine, 0);
    restorePicture(s);

    useFont(s, FontFile::Bold);
    for (const Stamp& t : kMapLabels) stamp8x16(s, t);

    b.palette(12, 40);
    // The ring has to be closed in colour 14 before the fill, because paint spreads from the
    // centre until it meets that colour; a gap would let it run over the map.
    b.circle(370, 260, 2, 14);
    b.paint(370, 260, 12, 14);

    useFont(s, FontFile::Delux);
    for (const Stamp& t : kHotSprings) stamp8x16P(s, t);

    useFont(s, FontFile::Thin2);
    i16 row = 400;
    for (std::string_view line :
         {"ZELKOR allows you complete text control in scientific, business or",
          "graphics applications. You can write entire programs in graphics mode",
          "mixing graphics and text easily."}) {
        // The column is renewed for each line because the renderer leaves it at the end of the
        // text, while the row carries on: 400, 416, 432.
        i16 col = 10;
        ZK8x16P(s.engine, s.fonts.current.seg, s.fonts.current.off, line, col, row, 11, 0, 7);
        row = i16(row + 16);
    }
    Pause(s);
}

void SceneTextWindows(ProgramState& s) {
    std::string text = windowText();
    useFont(s, FontFile::Bold);
    for (const Window& w : {Window{17, 36, 100, 100, 12, 14, 7}, Window{8, 40, 10, 30, 8, 10, 14},
                            Window{14, 50, 10, 160, 1, 12, 7}})
        showWindow(s, w, text);
    useFont(s, FontFile::Caps);
    showWindow(s, Window{32, 60, 10, 60, 1, 6, 14}, text);
    text.clear();

    LargeFontShowcase(s.effects, showcaseFonts(s), [&s] { Pause(s); });
    s.m.basic.cls();
}

} // namespace zk
