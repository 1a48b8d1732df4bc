// The friendly front draws what the period-style calls draw, finds its files as the demo
// does, and says why it draws nothing where they would draw garbage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "front/zelkor.h"
#include "imageio/png_reader.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

// Drives the Screen front and checks it against the engine calls it stands for, against exact
// error and warning texts, and against a PNG read back from disk. The fixture opens a Screen on
// the assets directory and collects what it warns about in a vector, so a test can assert both the
// drawing and the messages. Comparisons use planes(), a copy of the display memory, which stays as
// it was when later calls draw.
class ScreenTest : public ::testing::Test {
  protected:
    ScreenTest()
        : screen(ScreenOptions{.dataDirs = {fs::path(ZK_SOURCE_DIR) / "assets"},
                               .warn = [this](const std::string& w) { warnings.push_back(w); }}) {}

    std::vector<std::uint32_t> planes() {
        const std::uint32_t* p = screen.machine().vga.planes();
        return {p, p + Vga::kPlaneSize};
    }

    // Must stay declared before screen: members are built in order and destroyed in reverse, so
    // the vector that the warn callback appends to outlives the Screen holding the callback.
    std::vector<std::string> warnings;
    Screen screen;
};

// The same calls by hand on a machine of their own: font loaded into a 4098-byte buffer,
// GetRomFonts, the current font source, the step given.
TEST_F(ScreenTest, DrawsWhatThePeriodCallsDraw) {
    const Font bold = screen.font("BOLD.FNT");
    EXPECT_EQ(bold.cells(), FontCells::Cells8x16);
    // The two spellings differ only in case, and an equal segment shows that both name the same
    // loaded copy.
    EXPECT_EQ(screen.font("bold.fnt").source().seg, bold.source().seg); // loaded once
    const Font big = screen.font("bigSerif.fnt");
    // No step is given here or for ZK8x14WS below; the calls by hand show what the front must fill
    // in, 9 for ZK8x16P and 16 for ZK8x14WS.
    const Pen a = screen.text(ZK8x16P, bold, "Hello", 40, 60, 14);
    const Pen b = screen.text(ZK16x24P, big, "Big", 40, 100, {20, 0}, 12);
    const Pen c = screen.text(ZK8x14WS, "ROM", 40, 150, 11);
    const Pen d = screen.text(LightsFont, bold, "Li", 40, 200, {26, 0}, 14, 12, 4);
    std::int16_t stepping = 8;
    const Pen e = screen.text(RunningColourFont, "Run", 40, 300, {16, 0}, 8, stepping);
    EXPECT_TRUE(warnings.empty());

    Machine m(MachineConfig{.dataDirs = {fs::path(ZK_SOURCE_DIR) / "assets"}});
    Engine engine(m);
    m.basic.screen(12);
    FontState fonts;
    GetRomFonts(engine, fonts.rom14.seg, fonts.rom14.off, fonts.current.seg, fonts.current.off);
    // bload puts the file at offset 0 of the segment chosen by defSeg, so the segment has to be
    // selected first; the bare defSeg() afterwards drops that selection.
    auto load = [&](const char* name, std::uint32_t bytes) {
        const std::uint16_t seg = m.basic.dimFar(bytes);
        m.basic.defSeg(seg);
        m.basic.bload(name, 0);
        m.basic.defSeg();
        return std::int16_t(seg);
    };
    const std::int16_t boldSeg = load("bold.fnt", 4098), bigSeg = load("bigSerif.fnt", 12802);
    std::int16_t col = 40, row = 60;
    ZK8x16P(engine, boldSeg, 0, "Hello", col, row, 9, 0, 14);
    EXPECT_EQ(a.x, col);
    EXPECT_EQ(a.y, row);
    // Each call writes the pen back, so both coordinates are set again before the next one.
    col = 40, row = 100;
    ZK16x24P(engine, bigSeg, 0, "Big", col, row, 20, 0, 12);
    EXPECT_EQ(b.x, col);
    col = 40, row = 150;
    ZK8x14WS(engine, "ROM", col, row, 16, 0, 11);
    EXPECT_EQ(c.x, col);
    EffectScratch scratch;
    EffectContext effects{engine, fonts, scratch};
    // LightsFont takes no font argument, so bold has to be made the current font before the call,
    // to match the front call that was handed bold.
    fonts.current = {boldSeg, 0};
    std::int16_t x = 40, y = 200;
    LightsFont(effects, "Li", x, y, 26, 0, 14, 12, 4);
    EXPECT_EQ(d.x, x);
    std::int16_t stepped = 8;
    x = 40, y = 300;
    RunningColourFont(effects, "Run", x, y, 16, 0, 8, stepped);
    EXPECT_EQ(e.x, x);
    // Both counters began at 8, so the front must leave the caller's variable at the value the
    // direct call leaves.
    EXPECT_EQ(stepping, stepped);

    const std::uint32_t* p = m.vga.planes();
    // One comparison after all five texts covers the entire display memory, including what lies
    // outside the visible screen.
    EXPECT_TRUE(planes() == std::vector<std::uint32_t>(p, p + Vga::kPlaneSize));
}

TEST_F(ScreenTest, FilesThatCannotBeLoadedAreExplainedErrors) {
    const std::string assets = (fs::path(ZK_SOURCE_DIR) / "assets").string();
    // The first and third names are not in the directory and give error 53. The second file exists
    // but is no font, which gives error 54 with its full path. The picture name without an
    // extension is reported with .VGX added.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { screen.font("bigSeriff.fnt"); },
         "Error 53 occurred (File not found: bigSeriff.fnt; looked in " + assets + ")"},
        {[&] { screen.font("LASSEN3.VGX"); },
         "Error 54 occurred (Bad file mode: LASSEN3.VGX; " + assets +
             "/LASSEN3.VGX is not an 8x16 or 16x24 font file)"},
        {[&] { screen.picture("LASSEN4"); },
         "Error 53 occurred (File not found: LASSEN4.VGX; looked in " + assets + ")"},
    };
    for (const auto& [call, said] : cases) {
        // A call that returns normally reaches ADD_FAILURE; an exception of another type is not
        // caught here and fails the test as well.
        try {
            call();
            ADD_FAILURE() << said;
        } catch (const PlatformError& e) {
            EXPECT_EQ(std::string(e.what()), said);
        }
    }
    // The file refused as a font above loads as a picture, and its lower-case name is accepted.
    EXPECT_NO_THROW(screen.picture("lassen3.vgx"));
}

// Where the period machine would draw garbage the front draws nothing and says why.
TEST_F(ScreenTest, MisfitsDrawNothingAndSayWhy) {
    const Font bold = screen.font("bold.fnt"), big = screen.font("BIGDrop.fnt");
    const auto blank = planes();
    const Pen pen = screen.text(ZK16x24, bold, "A", 10, 20, 15);
    // A refused text returns the pen where it started, so text chained after it does not move.
    EXPECT_EQ(pen.x, 10);
    screen.text(ZK8x16WSP, big, "A", 10, 20, 15);
    screen.text(ZK8x16, Font(), "A", 10, 20, 15);
    screen.text(SmoothFont, big, "A", 10, 20, {26, 0}, 8);
    std::int16_t stepping = 0;
    // Given no font at all, this gets a different message from the next call, which passes one of
    // the wrong size.
    screen.text(ShadedLargeFont, "A", 10, 20, {0, 56}, 3, stepping);
    screen.text(ShadedLargeFont, bold, "A", 10, 20, {0, 56}, 3, stepping);
    EXPECT_TRUE(planes() == blank);
    // The odd one out: the font is ignored with a warning, but the text is still drawn. It has to
    // come after the blank check above.
    screen.text(BubbleFont, bold, "A", 10, 20, {48, 0}, 12, 4); // drawn, from the ROM
    EXPECT_FALSE(planes() == blank);
    const std::vector<std::string> said = {
        "ZK16x24: bold.fnt is an 8x16 font, and ZK16x24 draws 16x24 glyphs: draw it with "
        "ZK8x16, ZK8x16T, ZK8x16W or ZK8x16WS (nothing drawn)",
        "ZK8x16WSP: BIGDrop.fnt is a 16x24 font, and ZK8x16WSP draws 8x16 glyphs: draw it with "
        "ZK16x24P (nothing drawn)",
        "ZK8x16: no font given (nothing drawn)",
        "SmoothFont: BIGDrop.fnt is a 16x24 font, and SmoothFont reads 8x16 glyphs: give it an "
        "8x16 font (nothing drawn)",
        "ShadedLargeFont reads a 16x24 font: give it one, as in "
        "screen.text(zk::ShadedLargeFont, screen.font(\"BIGDrop.fnt\"), ...) (nothing drawn)",
        "ShadedLargeFont: bold.fnt is an 8x16 font, and ShadedLargeFont reads 16x24 glyphs: give "
        "it a 16x24 font (nothing drawn)",
        "BubbleFont draws from the ROM 8x14 set; bold.fnt is not read",
    };
    // Comparing whole vectors fixes the order and the number too: one message for each of the
    // seven calls, and none for loading the fonts.
    EXPECT_EQ(warnings, said);
}

TEST_F(ScreenTest, SavesThePngOfTheScreen) {
    screen.clear(4);
    screen.text(ZK8x8, "x", 0, 0, 15);
    const fs::path path =
        fs::temp_directory_path() / ("zk_front_" + std::to_string(getpid()) + ".png");
    screen.savePng(path);
    std::string error;
    const auto png = img::readPng(path.string(), error);
    // Removed before the assertions, so a failing check does not leave the file behind.
    fs::remove(path);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, 640);
    EXPECT_EQ(png->height, 480);
    // Index 639 is the right end of the top line, far from the 8-pixel "x" at the left, so it must
    // show the clear colour.
    EXPECT_EQ(png->indices[639], 4);
    EXPECT_THROW(screen.savePng("/nonexistent/x.png"), std::runtime_error);
}

} // namespace
} // namespace zk
