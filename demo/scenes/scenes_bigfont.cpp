/*
 * Draws the page of 16x24 fonts, the page of scaled letters and the page of styles. Many of the
 * texts and positions sit in constexpr tables, which the scenes loop over in drawing order. The
 * ZK16x24P and ZK8x16P calls name their font source in the arguments, while the effects routines
 * receive only s.effects, so s.fonts.current has to be set before they are called. Two scenes end
 * in an animation and a cleared screen, SceneManySizes in Pause.
 */
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "demo/scenes/closing.h"
#include "demo/scenes/scene_fonts.h"
#include "demo/scenes/scenes.h"
#include "demo/scenes/state.h"
#include "effects/effects.h"
#include "engine/helpers.h"
#include "engine/renderers.h"
#include "picture/palette.h"

namespace zk {

namespace {

using i16 = std::int16_t;

struct BigLine {
    FontFile font;
    std::string_view text;
    i16 col, row, xstep, clr;
};

// Shared by the table and the animation in SceneBigFonts, so that the recoloured letters fall
// exactly inside the outline.
constexpr std::string_view kToolName = "MAXGLYF.EXE";

// The four colour-4 copies around the black centre one outline the tool name.
constexpr std::array<BigLine, 10> kBigLines = {{
    {FontFile::BigSerif, "This is a 16x24 font loaded from disk!", 10, 10, 18, 7},
    {FontFile::BigDrop, "This Is Another 16x24 Font From Disk!", 10, 50, 21, 7},
    {FontFile::BigTile, "ALL OF THESE WERE CREATED WITH", 60, 94, 19, 1},
    {FontFile::BigDrop, kToolName, 189, 122, 23, 4},
    {FontFile::BigDrop, kToolName, 191, 122, 23, 4},
    {FontFile::BigDrop, kToolName, 190, 121, 23, 4},
    {FontFile::BigDrop, kToolName, 190, 123, 23, 4},
    {FontFile::BigDrop, kToolName, 190, 122, 23, 0},
    {FontFile::BigD2, "and displayed using Assembly Language!", 10, 158, 19, 1},
    {FontFile::BigTile, "16x24 pixels allow three times the detail of normal fonts!", 10, 200, 19,
     1},
}};

constexpr std::array<std::string_view, 3> kRomLines = {
    "In fact, there are TWENTY SIX *fast* assembly language ZELKOR! When you consider that you",
    "can load any font file (or use ROM characters) and you can place text at any X or Y stepping",
    "it means you have UNLIMITED assembly font control in your own QuickBASIC graphic programs.",
};

// Only the text and its letter step vary; SceneBigFonts works out column and row from the index.
struct SlopeLine {
    std::string_view text;
    i16 xstep;
};

constexpr std::array<SlopeLine, 11> kSlopeLines = {{
    {"And ZELKOR comes with over SIXTY", 12},
    {"font routines in QBASIC source code", 11},
    {"that provide  a  wide range of", 12},
    {"sizes and effects. Each", 14},
    {"BASIC ZELKO routine is", 13},
    {"in its own subprogram", 13},
    {"so you can modify", 14},
    {"them to your", 17},
    {"own needs,", 17},
    {"conditions,", 14},
    {"and ideas.", 12},
}};

// Where the font source is ROM, the saved 8x16 source is copied in.
struct ErectorCall {
    std::optional<FontFile> font;
    std::string_view text;
    i16 x, y, xstep, ystep, nodeClr, diagonalClr, xscale, yscale;
};

constexpr std::array<ErectorCall, 9> kErectorCalls = {{
    {FontFile::Thin2, "And these are examples of", 24, 10, 23, 0, 6, 4, 2, 4},
    {FontFile::Bold, "Erector", 48, 64, 68, 0, 8, 12, 9, 9},
    {FontFile::Delux, "As in Erector Set. ERECTOR can be scaled ", 60, 190, 10, 0, 9, 9, 1, 1},
    {FontFile::Caps, "TO MANY", 140, 220, 62, 0, 6, 5, 8, 1},
    {FontFile::Caps, "SIZES", 10, 200, 18, 0, 5, 2, 2, 16},
    {FontFile::Delux, "in one or two colors.", 96, 230, 25, 6, 2, 3, 3, 3},
    {FontFile::Caps, "EVERY font you see on this page was done with", 14, 400, 10, 0, 6, 6, 1, 2},
    {FontFile::Thin2, "just one ZELKO routine", 4, 430, 24, 0, 4, 8, 3, 3},
    {std::nullopt, "!", 550, 40, 24, 0, 3, 5, 16, 38},
}};

// The blanks in the texts are padding: the lines all start at column 10 with a step of 16, so
// equal indexes line up from row to row.
struct StripeLine {
    std::string_view text;
    i16 row, clr;
};

// Three interleaved stripe rows: the end words in 4, 12 and 3, the middle words in 4 and 7,
// every other letter of them also in 13.
constexpr std::array<StripeLine, 5> kStripes = {{
    {"ZELKOR will make your programs SHINE!", 310, 4},
    {"ZELKOR                         SHINE!", 311, 12},
    {"ZELKOR                         SHINE!", 312, 3},
    {"       will make your programs", 311, 7},
    {"        i l m k   o r p o r m ", 312, 13},
}};

// The position goes through locals, so the const entry keeps its start whatever the renderer does
// to them.
void drawBigLine(ProgramState& s, const BigLine& l) {
    i16 col = l.col, row = l.row;
    ZK16x24P(s.engine, i16(s.font(l.font)), 0, l.text, col, row, l.xstep, 0, l.clr);
}

// The face never takes the outline's colour 4.
i16 nextToolNameColour(i16 c) {
    // 3 goes on to 5 and 15 wraps to 0, a cycle of fifteen colours.
    ++c;
    if (c == 4) c = 5;
    if (c == 16) c = 0;
    return c;
}

} // namespace

void SceneBigFonts(ProgramState& s) {
    Basic& b = s.m.basic;
    SetBorder(s.engine, 40);
    b.line(0, 0, 639, 479, 8, LineKind::FilledBox);
    b.line(0, 0, 639, 479, 4, LineKind::Box);
    for (const BigLine& l : kBigLines) drawBigLine(s, l);

    // The saved 8x16 source serves the three lines at rows 230, 246 and 262; Thin2 replaces it
    // below.
    s.fonts.current = s.fonts.saved16;
    const i16 x = 10;
    i16 row = 230;
    const i16 lineHeight = 16;
    for (std::string_view line : kRomLines) {
        i16 col = x;
        ZK8x16P(s.engine, s.fonts.current.seg, s.fonts.current.off, line, col, row, 9, 0, 13);
        row = i16(row + lineHeight);
    }

    useFont(s, FontFile::Thin2);
    const i16 baseColumn = 140;
    row = 290;
    for (std::size_t k = 0; k < kSlopeLines.size(); ++k) {
        // Each line starts 11 columns further right and 16 rows lower than the one before, from
        // (140, 290) to (250, 450) for the eleventh, which gives the block its sloping left edge.
        i16 col = i16(baseColumn + 11 * int(k));
        ZK8x16P(s.engine, s.fonts.current.seg, s.fonts.current.off, kSlopeLines[k].text, col, row,
                kSlopeLines[k].xstep, 0, 14);
        row = i16(row + lineHeight);
    }

    // Starts with 0, the colour of the table's last copy, at the same place. Only the face is
    // redrawn and the outline stays, which is why a face in colour 4 would merge with it.
    i16 c = 0;
    animateUntilKey(s, [&] {
        drawBigLine(s, BigLine{FontFile::BigDrop, kToolName, 190, 122, 23, c});
        WaitTicks(s.engine, 18);
        c = nextToolNameColour(c);
    });
    b.cls();
}

// The page is still standing when Pause returns; the clearing is left to SceneStyles, which comes
// next in the scene table and begins with cls().
void SceneManySizes(ProgramState& s) {
    SetDemoPalette(s.m);
    SetBorder(s.engine, 28);
    s.m.basic.line(0, 0, 639, 479, 7, LineKind::Box);
    for (const ErectorCall& e : kErectorCalls) {
        // ErectorFont has no font argument, so the current source is set anew before each call.
        // The entry without a font, the last one, takes the saved 8x16 source.
        s.fonts.current = e.font ? FontSource{fontSeg(s, *e.font), 0} : s.fonts.saved16;
        i16 x = e.x, y = e.y;
        ErectorFont(s.effects, e.text, x, y, e.xstep, e.ystep, e.nodeClr, e.diagonalClr, e.xscale,
                    e.yscale);
    }
    Pause(s);
}

void SceneStyles(ProgramState& s) {
    Basic& b = s.m.basic;
    b.cls();
    b.line(0, 0, 639, 479, 8, LineKind::Box);
    i16 col = 14, row = 16;
    ZK8x14T(s.engine, "Perhaps you want to make a...", col, row, 10, 0, 9);

    // Stays current for the effects down to KeyCapFont. The lines after them pass saved16
    // themselves or take no source, so the next change is the useFont for Thin2.
    useFont(s, FontFile::Bold);
    {
        i16 x = 330, y = 4;
        SlantBoldFont(s.effects, "Bold Statement!", x, y, 18, 0, 8);
    }
    {
        // The same words, 3 columns right and 3 rows down in colour 10, go over the copy in colour
        // 8, which remains visible as a shadow. Swapping the two calls would put the shadow on
        // top.
        i16 x = 333, y = 7;
        SlantBoldFont(s.effects, "Bold Statement!", x, y, 18, 0, 10);
    }
    {
        i16 x = 16, y = 62;
        LightsFont(s.effects, "See your name in LIGHTS!", x, y, 26, 0, 14, 12, 4);
    }
    {
        i16 x = 68, y = 120;
        TitleBoxFont(s.effects, "MAKE EASY TITLES", x, y, 31, 0, 3, 13);
    }
    {
        i16 x = 150, y = 180;
        ItalicFont(s.effects, "Put EMPHASIS in your text!", x, y, 12, 0, 14, 4);
    }
    {
        i16 x = 120, y = 230;
        KeyCapFont(s.effects, "Say it with TILES!", x, y, 22, 0, 3);
    }

    for (const auto& [text, top] :
         {std::pair<std::string_view, i16>{"You can have messages of up to *110* COLUMNS WIDE on "
                                           "the screen if you use the proportionally",
                                           270},
          std::pair<std::string_view, i16>{"spaced assembly language fonts. Beat the 80 column "
                                           "doldrums and have extra room with ZELKOR!",
                                           288}}) {
        i16 c = 4, r = top;
        ZK8x16P(s.engine, s.fonts.saved16.seg, s.fonts.saved16.off, text, c, r, 9, 0, 6);
    }

    for (const StripeLine& l : kStripes) {
        // Fresh variables for each line, so each stripe starts at column 10 again.
        i16 c = 10, r = l.row;
        ZK8x14WS3(s.engine, l.text, c, r, 16, 0, l.clr);
    }

    useFont(s, FontFile::Thin2);
    {
        i16 x = 42, y = 360;
        SmoothFont(s.effects, "Some fonts are really", x, y, 26, 0, 8);
    }
    {
        i16 x = 12, y = 400;
        BubbleFont(s.effects, "EYE CATCHERS!", x, y, 48, 0, 9, 2);
    }

    // The sign flips after each palette change: -1 gives RGB (33, 0, 0) first, then +1 gives
    // black, and so on. Colour 2 was passed to BubbleFont above, so what it drew in that colour
    // blinks without being drawn again.
    i16 sign = -1;
    animateUntilKey(s, [&] {
        b.palette(2, sign > 0 ? RGBColor(0, 0, 0) : RGBColor(33, 0, 0));
        sign = i16(-sign);
        WaitTicks(s.engine, 8);
    });
    b.cls();
}

} // namespace zk
