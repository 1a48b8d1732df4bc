// The 16x24 showcase scene, page by page. Every wait but the two pauses is a loop that a
// key ends after its current step.
#include <algorithm>
#include <array>
#include <string>

#include "engine/helpers.h"
#include "engine/renderers.h"
#include "picture/palette.h"
#include "textwin/textwin.h"

namespace zk {

namespace {

constexpr int kPitch = 22; // of the tile board
constexpr std::int16_t kTileClr = 7;
constexpr std::int16_t kReplace = 0;
constexpr char kTileCode = char(254);

std::int16_t at(int v) {
    return std::int16_t(v);
}

std::string character(int code) {
    return std::string(1, char(code));
}

// nearest(scale x rand + base), in the run-time's single precision.
std::int16_t randomCode(Basic& basic, float scale, float base) {
    return roundHalfEven(double(scale * basic.rnd() + base));
}

// One step, then a key read; the key that ends the loop is discarded.
template <class Step>
void repeatUntilKey(Basic& basic, Step&& step) {
    basic.requireKeySource();
    do step();
    while (basic.inkey().empty());
}

// A frame counter that runs from `first` to `last` and starts again.
struct Cycle {
    int value, first, last;
    int next() {
        const int now = value;
        value = value == last ? first : value + 1;
        return now;
    }
};

void openBoard(EffectContext& c, const ShowcaseFonts& f) {
    Machine& m = c.engine.m;
    c.fonts.current16x24 = at(f.bigTile);
    m.basic.cls();
    SetDemoPalette(m);
    m.basic.line(0, 0, 639, 479, 4, LineKind::Box);
    m.basic.line(88, 8, 552, 472, 4, LineKind::Box);
    TileBoard(c.engine);
}

// Codes 1 to 255, 19 to a row, one on each tile from the board's second column and row.
void characterTable(EffectContext& c) {
    constexpr int kPerRow = 19;
    int code = 1;
    for (int y = 33; code <= 255; y += kPitch, code += kPerRow) {
        std::string row;
        for (int k = code; k <= std::min(code + kPerRow - 1, 255); ++k) row += char(k);
        std::int16_t col = 114, line = at(y + 2);
        ZK16x24(c.engine, c.fonts.current16x24, 0, row, col, line, kPitch, 0, 0);
    }
}

void editorWindow(EffectContext& c, const ShowcaseFonts& f) {
    c.fonts.current = {at(f.bold), 0};
    std::int16_t width = 56, y = 360;
    TextBox(c, 17, width,
            "ZELKOR comes with a 16x24 pixel font editor called MAXGLYF.EXE which allows you "
            "to create your own detailed characters and FAST sprites!",
            60, y, 1, 11, 7);
}

void bigTile(EffectContext& c, std::string_view text, int x, int y, std::int16_t xstep,
             std::int16_t ystep, std::int16_t letterClr) {
    std::int16_t px = at(x), py = at(y);
    BigTileFont(c, text, px, py, xstep, ystep, kTileClr, letterClr);
}

// Sprites whose frames are characters of the tile font, until a key.
void spriteAnimation(EffectContext& c, const ShowcaseFonts& f) {
    Engine& e = c.engine;
    Basic& basic = e.m.basic;
    Cycle eFrame{229, 224, 250}, fFrame{128, 128, 153}, gFrame{208, 208, 211};
    Cycle hFrame{170, 170, 181}, iFrame{182, 182, 193}, shade{0, 0, 16};
    c.fonts.current16x24 = at(f.bigTile);
    bigTile(c, "ANIMATION IS EASY", 134, 406, kPitch, 0, 3);
    repeatUntilKey(basic, [&] {
        std::int16_t x = 574, y = 10, stepping = at(shade.next());
        ShadedLargeFont(c, "ZELKOR", x, y, 0, 56, 3, stepping);

        std::int16_t pen = 266;
        auto sprite = [&](const std::string& frame, std::int16_t clr) {
            std::int16_t row = 318;
            BigTileFont(c, frame, pen, row, kPitch, 0, kTileClr, clr);
        };
        sprite(character(hFrame.next()), 14);
        sprite(character(iFrame.next()), 4);
        const std::string walker = character(eFrame.next());
        sprite(walker, 2);
        sprite(walker, 15);
        const std::string runner = character(fFrame.next());
        sprite(runner, 1);
        sprite(runner, 9);
        const std::string spinner = character(gFrame.next());
        sprite(spinner, 4);
        sprite(spinner, 14);
        sprite(character(randomCode(basic, 30, 1)), 1);

        // Untiled cells that are never cleared: the random frames pile up.
        for (int x3 : {466, 488, 510}) {
            const std::string frame = character(randomCode(basic, 24, 128));
            const std::int16_t clr = randomCode(basic, 15, 0);
            std::int16_t col = at(x3), row = 320;
            ZK16x24(e, c.fonts.current16x24, 0, frame, col, row, 0, 0, clr);
        }
    });
}

void tileText(EffectContext& c, const std::function<void()>& pause) {
    TileBoard(c.engine);
    constexpr std::string_view kText = "ZELKOR WORK FOR YOU";
    bigTile(c, kText, 112, 32, kPitch, 0, 1);
    bigTile(c, kText, 112, 32, kPitch, kPitch, 3);
    bigTile(c, kText, 112, 32, 0, kPitch, 2);
    pause();
}

void randomTiles(EffectContext& c) {
    Basic& basic = c.engine.m.basic;
    FlushKeys(c.engine);
    repeatUntilKey(basic, [&] {
        const int col = randomCode(basic, 20, 0);
        const int row = randomCode(basic, 20, 0);
        const int code = randomCode(basic, 30, 1);
        bigTile(c, character(code), kPitch * col + 90, kPitch * row + 10, kPitch, 0, 0);
    });
}

// An embossed "ZELKO": white up-left, black down-right, grey on the other corners, red face.
void logo(EffectContext& c, const ShowcaseFonts& f) {
    Machine& m = c.engine.m;
    c.fonts.current16x24 = at(f.bigDrop);
    m.basic.line(554, 10, 630, 470, 0, LineKind::FilledBox);
    m.basic.line(90, 10, 550, 470, 10, LineKind::Box);
    LogicBox(c.engine, kReplace, 91, 11, 549, 469, 7);
    c.fonts.current = {at(f.thin2), 0};
    struct Layer {
        int x, y;
        std::int16_t clr;
    };
    constexpr std::array<Layer, 5> kLayers = {
        {{219, 109, 15}, {221, 111, 0}, {221, 109, 8}, {219, 111, 8}, {220, 110, 4}}};
    for (const Layer& l : kLayers) {
        std::int16_t x = at(l.x), y = at(l.y);
        BlockFont(c, "ZELKO", x, y, 40, 0, l.clr, 4, 4);
    }
}

void serifLine(EffectContext& c, const ShowcaseFonts& f) {
    constexpr std::array<std::array<std::int16_t, 3>, 4> kLayers = {
        {{128, 170, 1}, {128, 171, 2}, {129, 170, 3}, {129, 171, 4}}};
    for (const auto& [x, y, clr] : kLayers) {
        std::int16_t col = x, row = y;
        ZK16x24P(c.engine, at(f.bigSerif), 0, "characters have many uses.", col, row, 20, 0, clr);
    }
}

// Random characters on a ring, a full ring per key read; the highest codes become tiles.
void characterRing(EffectContext& c, const ShowcaseFonts& f) {
    Engine& e = c.engine;
    Basic& basic = e.m.basic;
    constexpr float kRadius = 218;
    constexpr float kDegree = 0.0174533f;
    FlushKeys(e);
    c.fonts.current16x24 = at(f.bigDrop);
    FlushKeys(e);
    repeatUntilKey(basic, [&] {
        for (int t = 1; t <= 355; t += 6) {
            const std::int16_t y =
                roundHalfEven(double(basic.sin(float(t) * kDegree) * kRadius + 232));
            const std::int16_t x =
                roundHalfEven(double(basic.cos(float(t) * kDegree) * kRadius + 312));
            int code = randomCode(basic, 100, 123);
            std::int16_t clr = randomCode(basic, 15, 0);
            if (code > 217) {
                code = static_cast<unsigned char>(kTileCode);
                clr = kTileClr;
            }
            std::int16_t col = x, row = y;
            ZK16x24(e, c.fonts.current16x24, 0, character(code), col, row, 0, 0, clr);
        }
    });
}

// White text with black text one scan line below it, in five 8x16 fonts: it looks carved.
void raisedLettering(EffectContext& c, const ShowcaseFonts& f) {
    Engine& e = c.engine;
    FontState& fonts = c.fonts;
    constexpr std::string_view kText = "ZELKOR gives RELIEF!";
    constexpr std::int16_t kX = 144;
    std::int16_t y = 200;
    auto carve = [&] {
        std::int16_t col = kX, row = y;
        ZK8x16WSP(e, fonts.current.seg, fonts.current.off, kText, col, row, 21, 0, 15);
        col = kX;
        row = at(y + 1);
        ZK8x16WSP(e, fonts.current.seg, fonts.current.off, kText, col, row, 21, 0, 0);
        y = at(y + 34);
    };
    for (std::uint16_t seg : {f.thin2, f.bold, f.caps, f.delux}) {
        fonts.current = {at(seg), 0};
        carve();
    }
    GetRomFonts(e, fonts.rom14.seg, fonts.rom14.off, fonts.current.seg, fonts.current.off);
    carve();
}

} // namespace

void LargeFontShowcase(EffectContext& c, const ShowcaseFonts& fonts,
                       const std::function<void()>& pause) {
    openBoard(c, fonts);
    characterTable(c);
    editorWindow(c, fonts);
    spriteAnimation(c, fonts);
    tileText(c, pause);
    randomTiles(c);
    logo(c, fonts);
    serifLine(c, fonts);
    characterRing(c, fonts);
    raisedLettering(c, fonts);
    pause();
}

} // namespace zk
