// The tile fonts: each character on a tile of its own, drawn through the engine's renderers
// and LogicBox rather than glyph by glyph.
#include <string>

#include "effects/effects.h"
#include "effects/frame.h"
#include "engine/helpers.h"
#include "engine/renderers.h"

namespace zk {

namespace {
constexpr std::int16_t kReplace = 0;
constexpr std::int16_t kKeyEdge = 15;
constexpr std::int16_t kKeyFace = 7;
constexpr char kTileCode = char(254);

std::int16_t at(int v) {
    return std::int16_t(v);
}
} // namespace

void KeyCapFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    Engine& e = c.engine;
    fx::forEachCharacter(message, x, y, xstep, ystep, fx::Pen::Forward, [&](std::uint8_t code) {
        // The grey key covers all of the white box but its top line and right column.
        LogicBox(e, kReplace, at(x + 1), at(y - 1), at(x + 18), at(y + 18), kKeyEdge);
        LogicBox(e, kReplace, x, y, at(x + 17), at(y + 19), kKeyFace);
        const char letter[1] = {char(code)};
        std::int16_t col = at(x + 1), row = at(y + 3);
        ZK8x8WT(e, std::string_view(letter, 1), col, row, xstep, ystep, clr);
    });
}

void BigTileFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                 std::int16_t xstep, std::int16_t ystep, std::int16_t tileClr,
                 std::int16_t textClr) {
    Engine& e = c.engine;
    const auto font = std::int16_t(c.tileFont);
    std::int16_t pen = at(x + 2);
    const std::string tiles(message.size(), kTileCode);
    std::int16_t tileCol = pen, tileRow = at(y + 2);
    ZK16x24(e, font, 0, tiles, tileCol, tileRow, xstep, ystep, tileClr);
    // The letters stand one scan line lower than their tiles; only x follows the pen.
    std::int16_t textRow = at(y + 3);
    ZK16x24(e, font, 0, message, pen, textRow, xstep, ystep, textClr);
    x = at(pen - 2);
}

} // namespace zk
