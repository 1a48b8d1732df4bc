// The window's word wrap, on strings alone.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "textwin/wrap.h"

namespace zk::test {
namespace {

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;
    int blank;
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, Lines) {
    const WrapCase& c = GetParam();
    const WrappedText got = wrapText(c.text, c.width);
    EXPECT_EQ(got.lines, c.lines);
    EXPECT_EQ(got.blankLines, c.blank);
}

std::string repeated(const std::string& word, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i ? " " : "") + word;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Wrap,
    ::testing::Values(
        WrapCase{"OneShortLine", "abc", 3, {"abc"}, 0},
        // The blank line after a final mark is padded like any last line: not blank.
        WrapCase{"EndsWithMark", "one two\xFE", 8, {"one two ", "        "}, 0},
        WrapCase{"TwoParagraphs",
                 "aaa\xFE"
                 "bbb",
                 3,
                 {"aaa", "", "bbb"},
                 1},
        WrapCase{"MarkInsideALine",
                 "ab\xFE"
                 "cd ef",
                 6,
                 {"ab    ", "", "cd ef "},
                 1},
        // The break position is the text's last character: break at the space before.
        WrapCase{"BreakOnLastCharacter", "aa bbb", 5, {"aa", "bbb  "}, 0},
        WrapCase{"SpaceAtTheBreak", "abcd efgh", 4, {"abcd", "efgh"}, 0},
        WrapCase{"LongWordIsCut", "abcdefghijkl mn", 5, {"abcde", "fghij", "kl mn"}, 0},
        WrapCase{"WordEndingInAMarkIsCut",
                 "abc\xFE"
                 "defghijk",
                 5,
                 {"abc  ", "", "defgh", "ijk  "},
                 1},
        WrapCase{"CutBeforeAMark",
                 "aaa bbb\xFE"
                 "ccc",
                 3,
                 {"aaa", "bbb", "", "ccc"},
                 1},
        WrapCase{"WidthOne", "ab c", 1, {"a", "b", "c"}, 0},
        // Far more lines than the original table of thirty held.
        WrapCase{"FortyLines", repeated("ab", 40), 2, std::vector<std::string>(40, "ab"), 0}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace zk::test
