// zelkor-draw as a user meets it: fonts of their own, the help, what a bad line says, a
// window without a key script, a picture that is not there.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/renderer_table.h"
#include "imageio/png_reader.h"

namespace {

namespace fs = std::filesystem;

// Runs the built zelkor-draw as a separate process and checks its exit status, its messages and
// the pixels of the PNG it writes. The fixture makes a scratch directory with small fonts of known
// content, writes each script there and runs the tool with that directory as the current one. Its
// helpers differ in what they capture: one takes stdout and stderr together, the other stderr
// alone. In these tests a bad line gives status 2, while a warning leaves it at 0. The help test
// needs no scratch files and compares the help text with the engine's table and the effects
// header.
const fs::path kTool = fs::path(ZK_BINARY_DIR) / "bin" / "zelkor-draw";

struct Result {
    int status = -1;
    std::string output; // stdout and stderr
};

// The appended 2>&1 folds stderr into the pipe, so messages and normal output arrive in one
// string.
Result run(const std::string& command) {
    Result r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::array<char, 512> buf;
    while (pipe && std::fgets(buf.data(), int(buf.size()), pipe.get())) r.output += buf.data();
    // The exit status comes from pclose, so the pipe is released from its owner first; otherwise
    // the destructor would close it a second time.
    const int raw = pclose(pipe.release());
    // The exit code has a meaning only after a normal exit; other endings become -1, which matches
    // no status the tests expect.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// A font memory image: FDh, segment, offset, length, then `length` bytes with one glyph
// (code 'A') solid.
void writeFont(const fs::path& path, std::uint16_t length, int glyphBytes) {
    // Seven header bytes, then the glyph data, all zero, so codes other than 'A' are blank.
    std::string data(7 + length, '\0');
    data[0] = char(0xFD);
    // The length goes low byte first: 12800 is 3200h, stored as 00h, 32h.
    data[5] = char(length & 0xFF);
    data[6] = char(length >> 8);
    // With 16 bytes to a glyph, 'A' (65) fills bytes 1047 to 1062. The size test keeps a short
    // file from being written past its end, and a glyph size of 0 writes nothing.
    for (int i = 0; i < glyphBytes && 7 + 'A' * glyphBytes + i < int(data.size()); ++i)
        data[std::size_t(7 + 'A' * glyphBytes + i)] = char(0xFF);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the tool reads it.
    std::ofstream(path, std::ios::binary) << data;
}

// A scratch directory as the current directory of one run, holding the user's fonts.
class DrawConsoleUser : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(kTool)) GTEST_SKIP() << "zelkor-draw is not built";
        dir = fs::temp_directory_path() / ("zk_draw_user_" + std::to_string(getpid()));
        fs::create_directories(dir / "mine");
        // The mixed case is deliberate: the scripts ask for small.fnt and SMALL.FNT.
        writeFont(dir / "Small.FNT", 4096, 16);
        // Lies one level down, so a script finds it by its bare name through --data mine.
        writeFont(dir / "mine" / "big.fnt", 12800, 48);
        // A well-formed header with a length that fits neither glyph size, for the error about odd
        // files.
        writeFont(dir / "odd.fnt", 100, 0);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp; dir is still empty then and there is nothing
        // to remove.
        if (!dir.empty()) fs::remove_all(dir);
    }
    Result draw(const std::string& script, const std::string& options = {}) {
        std::ofstream(dir / "script.zk") << script;
        // Changing directory first lets the script go by its bare name, which is why messages
        // begin with "script.zk:" and no path.
        return run("cd " + dir.string() + " && " + kTool.string() + " " + options +
                   " --out out.png script.zk");
    }
    // stderr alone: what the console warned about.
    Result warnings(const std::string& script, const std::string& options = {}) {
        std::ofstream(dir / "script.zk") << script;
        // Redirection order matters: stderr is pointed at the pipe before stdout goes to
        // /dev/null. The braces keep the 2>&1 that run() appends outside the group; without them
        // it would come last and send stderr to /dev/null too.
        return run("cd " + dir.string() + " && { " + kTool.string() + " " + options +
                   " --out out.png script.zk 2>&1 >/dev/null; }");
    }
    int colourAt(int x, int y) {
        std::string error;
        auto png = zk::img::readPng((dir / "out.png").string(), error);
        // No pixel has colour -1, so an unreadable picture fails the colour checks instead of
        // passing as black.
        if (!png) return -1;
        return png->indices[std::size_t(y) * std::size_t(png->width) + std::size_t(x)];
    }
    fs::path dir;
};

TEST_F(DrawConsoleUser, FontsFromTheCurrentDirectoryAndInFrontOfTheSearch) {
    // Any case of the name finds the file; the shipped fonts are still found behind --data.
    Result r = draw("ZK8x16 small.fnt 0 \"A\" 100 50 8 0 9\n"
                    "ZK16x24 BIG.FNT 0 \"A\" 200 50 16 0 10\n"
                    "font16 big.fnt 7\n"
                    "ZK8x16 bold.fnt 0 \"\" 0 0 8 0 1\n",
                    "--data mine");
    ASSERT_EQ(r.status, 0) << r.output;
    // The pens are the start plus one step: 100 + 8 and 200 + 16. The empty text in bold.fnt
    // leaves its pen at 0, 0 and is there to show that the font is found; font16 prints nothing.
    EXPECT_EQ(r.output, "ZK8x16 col=108 row=50\nZK16x24 col=216 row=50\nZK8x16 col=0 row=0\n");
    // The solid 8x16 glyph covers x 100 to 107 and y 50 to 65, so these are two opposite corners
    // and the first column outside. The 16x24 glyph ends at 215, 73.
    EXPECT_EQ(colourAt(100, 50), 9);
    EXPECT_EQ(colourAt(107, 65), 9);
    EXPECT_EQ(colourAt(108, 50), 0);
    EXPECT_EQ(colourAt(215, 73), 10);
}

TEST_F(DrawConsoleUser, BadLinesNameTheLineAndTheExpectedArguments) {
    struct Case {
        const char* script;
        const char* said;
    };
    const Case cases[] = {
        {"cls\npset 1 2\n",
         "script.zk:2: pset: missing clr\n  usage: pset x:int16 y:int16 clr:int32\n"},
        {"ZK8x16P bold.fnt \"x\" 1 2 3 4 5\n", "script.zk:1: ZK8x16P: expected FONT OFF, got "
                                               "bold.fnt \"x\"\n  usage: ZK8x16P FONT OFF "
                                               "message:text col:int16 row:int16 xstep:int16 "
                                               "ystep:int16 clr:int16\n"},
        {"line 0 0 9 9 4 bx\n", "script.zk:1: line: unexpected bx\n  usage: line x1:int16 "
                                "y1:int16 x2:int16 y2:int16 clr:int32 [b|bf] [style:int32]\n"},
        {"pset 1 2 3 4\n", "unexpected 4"},
        {"ZK8x16 odd.fnt 0 \"A\" 1 2 3 4 5\n", "odd.fnt is not an 8x16 or 16x24 font file"},
        {"ZK8x16 gone.fnt 0 \"A\" 1 2 3 4 5\n", "unknown font gone.fnt: no such file in"},
        {"ZK8x16 script.zk 0 \"A\" 1 2 3 4 5\n", "unknown font script.zk (not a .FNT file)"},
        {"pset 1 70000 3\n", "70000 is not a 16-bit integer"},
    };
    for (const Case& c : cases) {
        Result r = draw(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        // A substring search, because some cases give just the telling part of a message, such as
        // the text before the list of searched places.
        EXPECT_NE(r.output.find(c.said), std::string::npos) << c.script << r.output;
    }
}

// Names in any case; a slip gets the nearest name.
TEST_F(DrawConsoleUser, CommandsAndKeywordsInAnyCase) {
    Result r = draw("zk8x16 SMALL.FNT 0 \"A\" 100 50 8 0 9\nLINE 0 0 9 9 4 BF\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "ZK8x16 col=108 row=50\n");
    // A point inside the box tells a filled box from an outline, so BF in capitals was understood.
    EXPECT_EQ(colourAt(5, 5), 4);
    r = draw("cls\nBubleFont \"x\" 1 1 1 1 1 1\n");
    EXPECT_EQ(r.status, 2);
    // The suggestion uses the table's spelling, and the line number counts the cls before it.
    EXPECT_EQ(r.output, "script.zk:2: unknown command BubleFont (did you mean BubbleFont?)\n");
}

// Where the period machine draws garbage the console says so, naming the line, the call and
// the fix, and still draws what it always drew.
TEST_F(DrawConsoleUser, MisfitFontsAreWarnings) {
    struct Case {
        const char* script;
        const char* said; // empty: no warning
    };
    // The last case strings together fonts that suit their commands and expects silence, which
    // guards against false warnings.
    const Case cases[] = {
        {"ZK16x24P bold.fnt 0 \"A\" 1 2 18 0 5\n",
         "script.zk:1: warning: ZK16x24P: bold.fnt is an 8x16 font, and ZK16x24P draws 16x24 "
         "glyphs: draw it with ZK8x16P, ZK8x16TP, ZK8x16WP or ZK8x16WSP\n"},
        {"ZK8x16WS big.fnt 0 \"A\" 1 2 8 0 5\n",
         "script.zk:1: warning: ZK8x16WS: big.fnt is a 16x24 font, and ZK8x16WS draws 8x16 "
         "glyphs: draw it with ZK16x24\n"},
        {"font bigSerif.fnt\nLightsFont \"A\" 1 2 26 0 1 2 3\n",
         "script.zk:2: warning: LightsFont: bigSerif.fnt is a 16x24 font, and LightsFont reads "
         "8x16 glyphs: give it an 8x16 font (font FONT sets the current font)\n"},
        {"ShadedLargeFont \"A\" 1 2 0 56 3 0\n",
         "script.zk:1: warning: ShadedLargeFont: no 16x24 font is set, so it reads the start of "
         "memory: set one with font16 FONT\n"},
        {"font16 small.fnt\nShadedLargeFont \"A\" 1 2 0 56 3 0\n",
         "script.zk:2: warning: ShadedLargeFont: small.fnt is an 8x16 font, and ShadedLargeFont "
         "reads 16x24 glyphs: give it a 16x24 font (font16 FONT sets the 16x24 font)\n"},
        {"ZK8x16 rom8x16 0 \"A\" 1 2 8 0 5\nZK16x24 big.fnt 0 \"A\" 1 2 8 0 5\n"
         "font caps.fnt\nBlockFont \"A\" 1 2 40 0 4 4 4\nfont16 BIGDrop.fnt\n"
         "ShadedLargeFont \"A\" 1 2 0 56 3 0\nBubbleFont \"A\" 1 2 48 0 1 2\n",
         ""},
    };
    for (const Case& c : cases) {
        const std::string script = c.script;
        Result r = warnings(script, "--data mine");
        EXPECT_EQ(r.status, 0) << script;
        // Compares the whole of stderr, so a second, unexpected warning fails as well.
        EXPECT_EQ(r.output, c.said) << script;
    }
}

TEST_F(DrawConsoleUser, TextBoxWithoutKeysKeepsItsWindow) {
    // The box corner at (x, y) in its colour 1; with a key the window closes again.
    const std::string script = "TextBox 1 20 \"Kept\" 100 100 1 15 14\n";
    ASSERT_EQ(draw(script).status, 0);
    // The two runs differ in the --keys option alone, and each must exit with 0 before its picture
    // is read.
    EXPECT_EQ(colourAt(100, 100), 1);
    ASSERT_EQ(draw(script, "--keys enter").status, 0);
    EXPECT_EQ(colourAt(100, 100), 0);
}

TEST_F(DrawConsoleUser, PictureThatCannotBeOpenedIsAWarning) {
    Result r = draw("VGXLOAD \"NOPE\" 0\n");
    // A missing picture does not fail the script. The message names the file with the .vgx that
    // the script left off.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("script.zk:1: warning: VGXLOAD: cannot open NOPE.vgx"),
              std::string::npos)
        << r.output;
}

// The help comes from the table that parses the lines: every renderer of the engine's table
// and every effect font the library declares has its signature there.
TEST(DrawConsoleHelp, NamesEveryRendererAndEffectFont) {
    if (!fs::exists(kTool)) GTEST_SKIP() << "zelkor-draw is not built";
    const Result help = run(kTool.string() + " --help");
    ASSERT_EQ(help.status, 0);

    std::vector<std::string> names;
    for (const zk::RendererEntry& r : zk::kRendererTable) names.emplace_back(r.name);
    // Fixed counts, here and for the effects below, make a new entry show up as a failure until
    // the number is updated on purpose.
    EXPECT_EQ(names.size(), 26u);
    std::ifstream header(fs::path(ZK_SOURCE_DIR) / "effects" / "effects.h");
    std::stringstream text;
    text << header.rdbuf();
    const std::string declarations = text.str();
    // Reads the declarations as text, so it depends on their exact spelling. One written
    // differently would not be matched, and the count after the loop would come out short.
    const std::regex member(R"(void (\w+)\(EffectContext& c, std::string_view message)");
    std::size_t effects = 0;
    for (std::sregex_iterator it(declarations.begin(), declarations.end(), member), end; it != end;
         ++it, ++effects)
        names.push_back((*it)[1]);
    EXPECT_EQ(effects, 18u);

    for (const std::string& name : names) {
        // The line start before the name and the blank after it stop ZK8x16 from being satisfied
        // by the line for ZK8x16P.
        EXPECT_NE(help.output.find("\n  " + name + " "), std::string::npos) << name;
        const Result one = run(kTool.string() + " --help " + name);
        // rfind with position 0 can match at the very start alone, so this asks whether the output
        // begins with the signature.
        EXPECT_EQ(one.output.rfind("  " + name + " ", 0), 0u) << name;
    }
}

} // namespace
