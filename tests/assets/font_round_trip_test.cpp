// .FNT fonts exported to BDF and built again with no option but the cell size: the same
// file, byte for byte.
#include "font/bdf_reader.h"
#include "font/fnt_file.h"
#include "font/otb_export.h"
#include "font/trims.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace zk::font {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, which then fails the comparison with the
// expected bytes.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Ink in code 0 and in a few codes whose rows all differ; 16x24 trims for a target other
// than the default.
std::vector<std::uint8_t> fixture(int width, int height) {
    CellFont f = CellFont::blank(width, height);
    // The ink stops code % 5 columns short of the right edge: none for codes 0 and 65, one for 1,
    // four for 219. The top two rows and the last one stay blank, so lost margins would show.
    for (int code : {0, 1, int('A'), 0xDB})
        for (int y = 2; y < height - 1; ++y)
            for (int x = 0; x < width - code % 5; ++x)
                if ((x * 7 + y * 3 + code) % 5 < 2) f.glyphs[std::size_t(code)].set(x, y);
    // The build command is given no trim option, so this pitch of 23 has to travel inside the BDF
    // for the trims to come back.
    if (width == 16) f.trims = computeTrims(f, {23, 0});
    return encodeFnt(f);
}

// Takes each font from .FNT to BDF and OTB with the tool, builds a new .FNT from the BDF alone and
// compares the bytes. Two generated fonts join the ones in assets/ to cover ink in code 0 and an
// unusual trim target.
TEST(FontRoundTrip, ExportThenBuildGivesEveryFontBack) {
    const fs::path tool = fs::path(ZK_BINARY_DIR) / "bin" / "zelkor-font";
    if (!fs::exists(tool)) GTEST_SKIP() << "zelkor-font is not built";
    const fs::path dir = fs::temp_directory_path() / ("zk_round_trip_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path assets = fs::path(ZK_SOURCE_DIR) / "assets";
    struct Case {
        std::string name;
        std::vector<std::uint8_t> fnt;
    };
    std::vector<Case> cases = {{"fixture8x16", fixture(8, 16)}, {"fixture16x24", fixture(16, 24)}};
    for (const char* file : {"thin2.fnt", "bold.fnt", "caps.fnt", "delux.fnt", "BIGDrop.fnt",
                             "BigD2.fnt", "bigSerif.fnt", "BIGtile.FNT"})
        cases.push_back({fs::path(file).stem().string(), readBytes(assets / file)});

    for (const Case& c : cases) {
        // Names the font in every failure below, since all cases share one test.
        SCOPED_TRACE(c.name);
        std::string error;
        const auto font = decodeFnt(c.fnt, error);
        ASSERT_TRUE(font) << error;
        const fs::path in = dir / (c.name + ".fnt"), bdf = dir / (c.name + ".bdf"),
                       otb = dir / (c.name + ".otb"), out = dir / (c.name + "-again.fnt");
        // The stream is a temporary, so the file is closed before the command runs.
        std::ofstream(in, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.fnt.data()), std::streamsize(c.fnt.size()));
        const std::string cell = font->width == 8 ? "8x16" : "16x24";
        const std::string command = tool.string() + " export " + in.string() + " --bdf " +
                                    bdf.string() + " --otb " + otb.string() + " && " +
                                    tool.string() + " build -q --cell " + cell + " -o " +
                                    out.string() + " " + bdf.string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // Equal bytes cover the header and trims as well as the glyphs.
        EXPECT_EQ(readBytes(out), c.fnt);
        // The OTB is checked against the library's own encoding; c.name is also the stem of the
        // file the tool was given.
        EXPECT_EQ(readBytes(otb), encodeOtb(*font, c.name));
    }
    // Reached only if no ASSERT failed, so the files of a failing font stay for inspection.
    fs::remove_all(dir);
}

TEST(FontRoundTrip, TrimTargetFoundFromTheTrimsAlone) {
    auto font = CellFont::blank(16, 24);
    // M has 12 columns of ink and i has 4, so the trims have two different widths to follow.
    for (int x = 2; x < 14; ++x) font.glyphs['M'].set(x, 5);
    for (int x = 6; x < 10; ++x) font.glyphs['i'].set(x, 5);
    // The target found need not equal t, as several can give the same trims; it only has to
    // reproduce them.
    for (const TrimTarget t : {TrimTarget{}, TrimTarget{19, 2}, TrimTarget{30, -3}}) {
        font.trims = computeTrims(font, t);
        const auto found = findTrimTarget(font);
        ASSERT_TRUE(found) << t.pitch;
        EXPECT_EQ(computeTrims(font, *found), font.trims) << t.pitch;
    }
    font.trims = computeTrims(font, {19, 2});
    EXPECT_EQ(findTrimTarget(font)->pitch, 19); // not an equivalent pitch further off
    font.trims['M'] = 7; // trimmed more than the narrower 'i': no target does that
    EXPECT_FALSE(findTrimTarget(font));
}

// Each case is one hint just outside its range, or not a number.
TEST(FontRoundTrip, HintsOutsideTheOptionsBoundsAreRejected) {
    for (const char* property : {"ZELKOR_BASELINE 65", "ZELKOR_BASELINE -1", "ZELKOR_TRIM_PITCH 0",
                                 "ZELKOR_TRIM_GAP 17", "ZELKOR_TRIM_PITCH x"}) {
        // The font has no characters, so the property is the only content that varies.
        const std::string text = std::string("STARTFONT 2.1\nSTARTPROPERTIES 1\n") + property +
                                 "\nENDPROPERTIES\nCHARS 0\nENDFONT\n";
        std::string error;
        EXPECT_FALSE(parseBdf(text, error)) << property;
        // The first 12 characters, "ZELKOR_BASEL" or "ZELKOR_TRIM_", must appear in the message,
        // which shows that the hint caused the rejection and not the empty font.
        EXPECT_NE(error.find(std::string(property).substr(0, 12)), std::string::npos) << error;
    }
}

} // namespace
} // namespace zk::font
