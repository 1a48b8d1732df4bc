// The effect lines of the map, text window and 16x24 scenes, drawn as those scenes draw
// them from the committed fonts: however the copies stack, stripe or carve the letters,
// neighbouring letters must not touch, or the gap that tells them apart closes up.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/renderers.h"
#include "late_scenes_fixture.h"

namespace zk::test {
namespace {

using i16 = std::int16_t;
using Renderer = void (*)(Engine&, i16, i16, std::string_view, i16&, i16&, i16, i16, i16);

struct Copy {
    i16 col, row;
};

struct EffectLine {
    const char* scene;
    Renderer draw;
    FontFile font;
    std::string_view text;
    i16 xstep;
    std::vector<Copy> copies;
};

const std::vector<EffectLine>& effectLines() {
    // Each copy is drawn in its own colour; here only where the ink falls matters. (The
    // serif line of the 16x24 scene is left out: its T and h touch, as serifs may.)
    constexpr std::string_view kCarved = "ZELKOR gives RELIEF!";
    static const std::vector<EffectLine> lines = {
        // clang-format off
        {"8, stacked", ZK8x16P, FontFile::Delux, "HOT", 11, {{382, 244}, {381, 244}, {380, 244}}},
        {"8, stacked", ZK8x16P, FontFile::Delux, "SPRINGS", 11, {{381, 260}, {380, 260}, {379, 260}}},
        {"9, carved", ZK8x16WSP, FontFile::Thin2, kCarved, 21, {{144, 200}, {144, 201}}},
        {"9, carved", ZK8x16WSP, FontFile::Bold, kCarved, 21, {{144, 234}, {144, 235}}},
        {"9, carved", ZK8x16WSP, FontFile::Caps, kCarved, 21, {{144, 268}, {144, 269}}},
        {"9, carved", ZK8x16WSP, FontFile::Delux, kCarved, 21, {{144, 302}, {144, 303}}},
        {"10", ZK16x24P, FontFile::BigDrop, "This Is Another 16x24 Font From Disk!", 21, {{10, 50}}},
        {"10, outlined", ZK16x24P, FontFile::BigDrop, "MAXGLYF.EXE", 23,
         {{189, 122}, {191, 122}, {190, 121}, {190, 123}, {190, 122}}},
        {"10", ZK16x24P, FontFile::BigD2, "and displayed using Assembly Language!", 19, {{10, 158}}},
        // clang-format on
    };
    return lines;
}

using Pixels = std::set<std::pair<int, int>>;

class EffectLines : public LateSceneTest {
  protected:
    // Where the pen stands before each character when the whole line is drawn: the pen
    // after the characters before it, less the trim that the character takes off the
    // advance before it (what a one-character line falls short of the step).
    std::vector<int> pens(const EffectLine& l) {
        auto penAfter = [&](std::string_view text) {
            i16 col = 0, row = 0;
            l.draw(s.engine, i16(s.font(l.font)), 0, text, col, row, l.xstep, 0, 0);
            return int(col);
        };
        std::vector<int> out;
        for (std::size_t k = 0; k < l.text.size(); ++k)
            out.push_back(k == 0 ? 0
                                 : penAfter(l.text.substr(0, k)) - l.xstep +
                                       penAfter(l.text.substr(k, 1)));
        return out;
    }

    // The ink of one character, every copy of it together.
    Pixels ink(const EffectLine& l, char c, int pen) {
        m.basic.cls();
        for (const Copy& copy : l.copies) {
            i16 col = i16(copy.col + pen), row = copy.row;
            l.draw(s.engine, i16(s.font(l.font)), 0, std::string(1, c), col, row, l.xstep, 0, 15);
        }
        Pixels out;
        const int top = l.copies.front().row - 2;
        for (int y = std::max(top, 0); y < std::min(top + 40, 480); ++y)
            for (int x = std::max(l.copies.front().col + pen - 4, 0);
                 x < std::min(l.copies.front().col + pen + 36, 640); ++x)
                if (m.basic.point(x, y) != 0) out.emplace(x, y);
        return out;
    }
};

bool touch(const Pixels& a, const Pixels& b) {
    for (const auto& [x, y] : a)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (b.contains({x + dx, y + dy})) return true;
    return false;
}

TEST_F(EffectLines, NeighbouringLettersStayApart) {
    for (const EffectLine& l : effectLines()) {
        const auto pen = pens(l);
        std::vector<Pixels> letters;
        for (std::size_t k = 0; k < l.text.size(); ++k)
            letters.push_back(ink(l, l.text[k], pen[k]));
        for (std::size_t k = 0; k + 1 < l.text.size(); ++k) {
            if (l.text[k] == ' ' || l.text[k + 1] == ' ') continue;
            ASSERT_FALSE(letters[k].empty()) << l.text[k];
            EXPECT_FALSE(touch(letters[k], letters[k + 1]))
                << "scene " << l.scene << ": '" << l.text.substr(k, 2) << "' in \"" << l.text
                << "\"";
        }
    }
}

} // namespace
} // namespace zk::test
