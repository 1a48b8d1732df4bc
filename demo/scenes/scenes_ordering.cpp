/*
 * Draws four pages of sales text: how to order, what the package holds, user quotations, and the
 * price with the ordering details. A running row variable carries the layout down each page, so
 * changing one step moves what is placed from it further down. Renderers advance the column they
 * are given, which is why columns are usually fresh variables, except where a later text is meant
 * to continue from the pen. Shadows are drawn before their faces, and each page ends in Pause.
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

namespace zk {

namespace {

using RomRenderer = void (*)(Engine&, std::string_view, std::int16_t&, std::int16_t&, std::int16_t,
                             std::int16_t, std::int16_t);

// Corner coordinates are inclusive, so 639 and 479 are the last column and row of the 640x480
// screen.
void fillScreen(Basic& b, int clr) {
    b.line(0, 0, 639, 479, clr, LineKind::FilledBox);
}
void frameScreen(Basic& b, int clr) {
    b.line(0, 0, 639, 479, clr, LineKind::Box);
}

// A line of the "how to order" page and how far the row moves after it.
struct OrderLine {
    // A plain function pointer lets one table mix renderers, as long as they share this signature;
    // those that also need a font segment and offset don't fit it.
    RomRenderer renderer;
    std::string_view text;
    std::int16_t xstep;
    std::int16_t clr;
    // Added to the row after the line is drawn, so it is the distance to the next entry: 20 within
    // a paragraph, 36 or 50 before a break, and 0 on the last line.
    std::int16_t advance;
};
constexpr std::array<OrderLine, 8> kHowToOrderLines = {{
    {ZK8x8TP, "ZELKOR is a library of 87 fonts (you have seen less than 40 in this demo.)", 10, 7,
     20},
    {ZK8x8TP, "You get QuickBASIC source code which you simply plug into your programs with", 10, 7,
     20},
    {ZK8x8TP, "The Load or Merge command.", 10, 7, 36},
    {ZK8x8TP, "An example of the calling syntax is as follows:", 10, 7, 20},
    {ZK8x14T, "CALL ZK8x24(message$, col, row, xstep, ystep, clr)", 9, 11, 50},
    {ZK8x8TP, "The code is fully documented so that you can easily learn to make your own!", 10, 7,
     20},
    {ZK8x8TP, "Each font is a separate subprogram so you can choose just the fonts you", 10, 7, 20},
    {ZK8x8TP, "want to use and discard the rest for each program.", 10, 7, 0},
}};

// The package's files: names right-aligned in eleven columns (the one twelve-letter name
// starts a column further left), then what each is.
struct PackageFile {
    // The leading spaces do the right-aligning, since names are drawn at a fixed step of 9 pixels;
    // trimming them would shift the name left.
    std::string_view name;
    std::string_view description;
};
constexpr std::array<PackageFile, 17> kPackageFiles = {{
    {" ZELKOR.BAS", "- Source code of every font routine, fully commented"},
    {" ZELKOR.QLB", "- Quick library and .LIB for QuickBASIC 4.x and BASIC 7.x"},
    {"  ZELKOR.BI", "- DECLARE statements for every routine: just $INCLUDE it"},
    {"  THIN2.FNT", "- 8x16 thin font"},
    {"   BOLD.FNT", "- 8x16 bold font"},
    {"   CAPS.FNT", "- 8x16 capitals, with small capitals for lower case"},
    {"  DELUX.FNT", "- 8x16 round outlined letters"},
    {"BIGDROP.FNT", "- 16x24 bold font with a half-tone drop shadow"},
    {"BIGSERIF.FNT", "- 16x24 serif font"},
    {"  BIGD2.FNT", "- 16x24 hollow letters with a solid shadow"},
    {"BIGTILE.FNT", "- 16x24 letters on tiles, plus animated sprites"},
    {"LASSEN3.VGX", "- 640x480 16-color picture shown in this demo"},
    {"VGXLOAD.BAS", "- Loads .VGX pictures, with fade-out and fade-in"},
    {"MAXGLYF.EXE", "- 16x24 font editor for your own characters and FAST sprites"},
    {"TEXTBOX.BAS", "- Pop-up text window with word wrap"},
    {" ZKDEMO.BAS", "- Source code of this demo"},
    {" README.DOC", "- What is new in 4.5, how to install, and an order form"},
}};

// The indexes are tied to the order of kPackageFiles: entry 8 is the twelve-letter name, and
// inserting a file above it means changing the 8 here. Starting that name at 3 puts its second
// letter at 3 + 9 = 12, within a pixel of the 11 where the other names begin.
std::int16_t packageNameColumn(std::size_t index) {
    if (index == 0) return 15;
    if (index == 8) return 3;
    return 11;
}

// A quotation of one or two lines (the quote marks are added when it is drawn).
struct Quote {
    // An empty second entry marks a one-line quotation. Second lines begin with a space so that
    // they sit under the text and not under the opening quote mark.
    std::array<std::string_view, 2> lines;
    std::string_view attribution;
    std::int16_t clr;
};
constexpr std::array<Quote, 11> kQuotes = {{
    {{"I am really impressed!  It is just the thing to make a",
      " dull looking program really shine."},
     " - Ohio",
     13},
    {{"Fine work.", ""}, " - Pennsylvannia", 12},
    {{"I have experimented...but have been unable to produce", " fonts of your calibre."},
     " - Ontario",
     13},
    {{"Fun and useful.", ""}, " - Illinois", 12},
    {{"Exceptional.", ""}, " - Kansas", 13},
    {{"A marvelous product.", ""}, " - Mississippi", 12},
    {{"Looks great!", ""}, " - New Jersey", 13},
    {{"This is the most outstanding graphics product", " I have ever seen."}, " - California", 12},
    {{"The features and capabilities ... greatly enhance the", " applications that I develop."},
     " - Michigan",
     13},
    {{"One heck of a product.  I suspect ZELKOR is going to replace a lot",
      " of BC7 font libraries."},
     " - Virginia",
     12},
    {{"I have to join the rest and say WOW with ZELKOR.", ""}, " - Illinois", 13},
}};

} // namespace

void SceneHowToOrder(ProgramState& s) {
    Basic& b = s.m.basic;
    Engine& e = s.engine;
    b.cls();
    b.paletteReset();
    SetBorder(e, 32);
    fillScreen(b, 8);
    frameScreen(b, 14);

    std::int16_t row = 8;
    std::int16_t col = 14;
    ZK8x14TP(e, "So how can you get a package that will allow YOU to put these fonts into your",
             col, row, 10, 0, 12);
    row = std::int16_t(row + 30);
    // The renderer has moved col to the end of the first line, so it is set back to the margin.
    col = 14;
    ZK8x14TP(e, "own QuickBASIC programs???", col, row, 10, 0, 12);

    // The maker's name goes on where this line's pen stopped.
    row = std::int16_t(row + 50);
    // x is kept after this call: 24 characters at a step of 9 take it from 14 to 230, and the
    // trailing space in the text supplies the gap before the name.
    std::int16_t x = 14;
    ZK8x14T(e, "By ordering ZELKOR from ", x, row, 9, 0, 12);

    useFont(s, FontFile::Bold);
    const std::int16_t bold = fontSeg(s, FontFile::Bold);
    // The shadow gets its own copy of x, because drawing it moves the column and the face must
    // start from the same place. The two differ by one row, 85 for the colour 7 copy and 86 for
    // the colour 4 face.
    std::int16_t shadowCol = x;
    std::int16_t shadowRow = std::int16_t(row - 3);
    ZK8x16WSP(e, bold, 0, "Brackwood Software", shadowCol, shadowRow, 22, 0, 7);
    std::int16_t nameRow = std::int16_t(row - 2);
    ZK8x16WSP(e, bold, 0, "Brackwood Software", x, nameRow, 22, 0, 4);

    // The list starts at row 168 (8 + 30 + 50 + 80), and the advances in the table bring its last
    // line to row 354.
    row = std::int16_t(row + 80);
    for (const OrderLine& line : kHowToOrderLines) {
        std::int16_t lineCol = 24;
        line.renderer(e, line.text, lineCol, row, line.xstep, 0, line.clr);
        row = std::int16_t(row + line.advance);
    }
    Pause(s);
}

void ScenePackageContents(ProgramState& s) {
    Basic& b = s.m.basic;
    Engine& e = s.engine;
    SetDemoPalette(s.m);
    // There is no cls on this page; the filled box covers the whole screen and so removes the
    // previous page.
    fillScreen(b, 8);
    SetBorder(e, 32);
    useFont(s, FontFile::Bold);
    const std::int16_t bold = fontSeg(s, FontFile::Bold);

    std::int16_t row = 8;
    std::int16_t col = 8;
    ZK8x16W(e, bold, 0, "The ZELKOR package includes:", col, row, 19, 0, 2);
    std::int16_t faceCol = 9, faceRow = 9;
    ZK8x16W(e, bold, 0, "The ZELKOR package includes:", faceCol, faceRow, 19, 0, 10);

    row = std::int16_t(row + 28);
    for (std::size_t i = 0; i < kPackageFiles.size(); ++i) {
        const PackageFile& file = kPackageFiles[i];
        const std::int16_t c = packageNameColumn(i);
        std::int16_t shadowCol = c;
        // The black copy sits one row down and one column left of the face, and goes first so that
        // the face covers it.
        std::int16_t shadowRow = std::int16_t(row + 1);
        ZK8x16(e, bold, 0, file.name, shadowCol, shadowRow, 9, 0, 0);
        std::int16_t nameCol = std::int16_t(c + 1);
        ZK8x16(e, bold, 0, file.name, nameCol, row, 9, 0, 13);
        // Names start at column 12 and take 11 steps of 9 pixels, ending at 111, so descriptions
        // at 120 clear them; the twelve-letter name ends at 112.
        std::int16_t textCol = 120;
        ZK8x14(e, file.description, textCol, row, 8, 0, 7);
        // The closing lines are placed from the last file's row, not from one below it.
        if (i + 1 < kPackageFiles.size()) row = std::int16_t(row + 22);
    }

    row = std::int16_t(row + 30);
    std::int16_t plusCol = 2;
    ZK8x16P(e, bold, 0, "Plus 16-PAGE PRINTED MANUAL, Quick Reference Card & over 20 font files!",
            plusCol, row, 11, 0, 0);
    std::int16_t plusFaceCol = 3;
    // Here the face goes one row up and one column right of its black copy, the same offset as in
    // the file list.
    std::int16_t plusFaceRow = std::int16_t(row - 1);
    ZK8x16P(e, bold, 0, "Plus 16-PAGE PRINTED MANUAL, Quick Reference Card & over 20 font files!",
            plusFaceCol, plusFaceRow, 11, 0, 12);

    row = std::int16_t(row + 24);
    std::int16_t supportCol = 4;
    ZK8x8(e, "Supports QuickBASIC 4.x and BASIC 7.x (far string libraries & source included.)",
          supportCol, row, 8, 0, 1);

    row = std::int16_t(row + 16);
    // Only the segment is assigned here; the offset passed below is the one already in the current
    // font.
    s.fonts.current.seg = fontSeg(s, FontFile::Delux);
    std::int16_t sourceCol = 145;
    ZK8x16(e, s.fonts.current.seg, s.fonts.current.off, "* ALL SOURCE CODE IS INCLUDED! *",
           sourceCol, row, 11, 0, 0);
    std::int16_t sourceFaceCol = 146;
    std::int16_t sourceFaceRow = std::int16_t(row - 1);
    ZK8x16(e, s.fonts.current.seg, s.fonts.current.off, "* ALL SOURCE CODE IS INCLUDED! *",
           sourceFaceCol, sourceFaceRow, 11, 0, 15);
    Pause(s);
}

void SceneUserQuotes(ProgramState& s) {
    Basic& b = s.m.basic;
    Engine& e = s.engine;
    b.cls();
    SetDemoPalette(s.m);
    SetBorder(e, 56);
    frameScreen(b, 7);
    useFont(s, FontFile::Bold);
    const std::int16_t bold = fontSeg(s, FontFile::Bold);

    std::int16_t row = 4;
    std::int16_t col = 6;
    ZK8x16WS(e, bold, 0, "What users are saying...", col, row, 19, 0, 10);
    std::int16_t lowCol = 6;
    // The second copy, in colour 2, lands one row lower and over the first, so the colour 10 copy
    // is left showing as a highlight along the upper edges.
    std::int16_t lowRow = std::int16_t(row + 1);
    ZK8x16WS(e, bold, 0, "What users are saying...", lowCol, lowRow, 19, 0, 2);

    // Each attribution starts where the proportional pen left the quotation's last line.
    std::int16_t x = 8;
    row = std::int16_t(row + 40);
    for (const Quote& quote : kQuotes) {
        // Decides both how many rows the quotation takes and which line gets the closing mark.
        const std::size_t lineCount = quote.lines[1].empty() ? 1 : 2;
        for (std::size_t j = 0; j < lineCount; ++j) {
            if (j > 0) {
                // A second line returns to the margin and goes 18 rows down; on the first line x
                // is already 8 from the reset at the end of the previous pass.
                x = 8;
                row = std::int16_t(row + 18);
            }
            // The text is copied to a string because a view can't take the added quote marks. In a
            // one-line quotation both conditions hold for j = 0, so that line gets both marks.
            std::string text(quote.lines[j]);
            if (j == 0) text.insert(text.begin(), '"');
            if (j + 1 == lineCount) text.push_back('"');
            ZK8x16P(e, bold, 0, text, x, row, 11, 0, quote.clr);
        }
        // Two rows down brings the 14-row letters level with the foot of the 16-row ones. It is a
        // separate variable, so the offset does not build up in row.
        std::int16_t byRow = std::int16_t(row + 2);
        ZK8x14(e, quote.attribution, x, byRow, 8, 0, 7);
        x = 8;
        // Together with the 18 for a second line this puts the first quotation at rows 44 and 62,
        // the second at 92 and the last at 434, so another long one would run close to the bottom
        // frame.
        row = std::int16_t(row + 30);
    }

    std::int16_t soldX = 360, soldY = 200;
    ItalicFont(s.effects, "ZELKOR has now sold", soldX, soldY, 13, -6, 6, 6);
    // The same step and slope as the line above, starting 30 rows lower, keep the two slanted
    // lines parallel.
    std::int16_t countriesX = 360, countriesY = 230;
    ItalicFont(s.effects, "in 15 countries!", countriesX, countriesY, 13, -6, 6, 6);
    Pause(s);
}

void ScenePriceAndAddress(ProgramState& s) {
    Basic& b = s.m.basic;
    Engine& e = s.engine;
    // Colour 8 is redefined before the fill on the next line, which uses it as the ground of the
    // page.
    b.palette(8, RGBColor(22, 20, 18));
    b.line(0, 0, 640, 480, 8, LineKind::FilledBox);
    SetBorder(e, 40);
    frameScreen(b, 14);

    std::int16_t row = 30;
    std::int16_t priceCol = 90;
    // The offset goes into a variable of its own, so the rows further down are still counted from
    // 30: 50, 130, 180, 204, 228, 302 and 366.
    std::int16_t priceRow = std::int16_t(row + 4);
    ZK8x14T(e, "The price is only", priceCol, priceRow, 8, 0, 12);
    std::int16_t stillX = 181, stillY = 44;
    VerticalFont(s.effects, "still", stillX, stillY, 1, 7, 0);

    // Black copies three pixels up and to the left, then the colour-6 faces.
    useFont(s, FontFile::Caps);
    std::int16_t dollarShadowX = 240, dollarShadowY = 30;
    SmoothFont(s.effects, "$40.", dollarShadowX, dollarShadowY, 27, 0, 0);
    std::int16_t dollarX = 243, dollarY = 33;
    SmoothFont(s.effects, "$40.", dollarX, dollarY, 27, 0, 6);
    std::int16_t centsShadowX = 340, centsShadowY = 35;
    DoubleRowFont(s.effects, "00", centsShadowX, centsShadowY, 19, 0, 0);
    std::int16_t centsX = 343, centsY = 38;
    DoubleRowFont(s.effects, "00", centsX, centsY, 19, 0, 6);

    row = std::int16_t(row + 20);
    std::int16_t fundsCol = 400;
    ZK8x8(e, "(US funds only, please.)", fundsCol, row, 7, 0, 1);

    row = std::int16_t(row + 80);
    std::int16_t payCol = 14;
    ZK8x14T(e, "Make your check payable to:", payCol, row, 8, 0, 1);
    // The answers share column 238, while the prompts start at 14 and 122 so that they end a
    // little before it.
    std::int16_t contactCol = 238;
    ZK8x14T(e, "ZELKOR Order Desk", contactCol, row, 9, 0, 7);
    row = std::int16_t(row + 50);
    std::int16_t sendCol = 122;
    ZK8x14T(e, "and send to:", sendCol, row, 9, 0, 1);
    std::int16_t companyCol = 238;
    ZK8x14T(e, "BRACKWOOD SOFTWARE", companyCol, row, 9, 0, 7);
    row = std::int16_t(row + 24);
    std::int16_t streetCol = 238;
    ZK8x14T(e, "1450 Larkspur Lane, Suite 4", streetCol, row, 9, 0, 7);
    row = std::int16_t(row + 24);
    std::int16_t townCol = 238;
    ZK8x14T(e, "Millbrook, OR 97999 USA", townCol, row, 9, 0, 7);

    // The number follows the sentence where its pen stopped, raised to the taller letters.
    row = std::int16_t(row + 74);
    // The sentence has 31 characters at a step of 8, which takes x from 12 to 260; its trailing
    // space makes the gap before the number.
    std::int16_t x = 12;
    ZK8x14(e, "Or, for more information, call ", x, row, 8, 0, 1);
    std::int16_t phoneRow = std::int16_t(row - 10);
    ZK8x14T(e, "(503) 555-0142", x, phoneRow, 9, 0, 7);

    row = std::int16_t(row + 64);
    std::int16_t diskCol = 81;
    // The segment is passed directly with offset 0, so the current font is not switched for this
    // one line.
    ZK8x16(e, fontSeg(s, FontFile::Caps), 0,
           "Please specify disk preference, 5.25 inch or 3.5 inch.", diskCol, row, 9, 0, 13);

    // Four offset copies around the face give it a raised edge.
    useFont(s, FontFile::Thin2);
    struct Copy {
        std::int16_t x, y, clr;
    };
    // The order matters: the last entry is the face at 120, 410, and the other four lie one pixel
    // off it, so drawing one of them later would cover part of the face.
    constexpr std::array<Copy, 5> kThanks = {
        {{120, 409, 12}, {121, 411, 0}, {121, 409, 3}, {119, 411, 3}, {120, 410, 4}}};
    for (const Copy& copy : kThanks) {
        std::int16_t tx = copy.x, ty = copy.y;
        BlockFont(s.effects, "Thank you.", tx, ty, 40, 0, copy.clr, 4, 4);
    }
    Pause(s);
}

} // namespace zk
