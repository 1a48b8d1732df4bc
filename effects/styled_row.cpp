// The styled-row fonts: every glyph row becomes one to three lines whose style is the row's
// own bit pattern, so the platform sets exactly the row's pixels. The members differ only in
// where the rows go and in which colours, which one table holds.
#include <array>
#include <optional>

#include "effects/effects.h"
#include "effects/frame.h"
#include "engine/helpers.h"

namespace zk {

namespace {

using fx::GlyphSource;
using fx::Pen;

enum class RowForm { Doubled, Shifted, Word16x24 };

// Which colour a line takes: one of the member's colour arguments, the fixed grey of the
// shading, the stepping colour, or the upper/lower split of the two-tone font.
enum class Ink { First, Second, Grey, Stepping, UpperLower };

// How the stepping colour moves on after a drawn row.
enum class Step { None, WrapAt16, WrapFrom17 };

// A line relative to the row's origin, first point then second point.
struct Stroke {
    Ink ink;
    int x1, y1, x2, y2;
};

struct Member {
    GlyphSource source; // byte rows only
    RowForm form;
    int firstRow, lastRow;
    // Origin of row r: (x + dxPerRow * r, y + dyPerRow * r + dy).
    int dxPerRow, dyPerRow, dy;
    std::array<Stroke, 3> strokes;
    int strokeCount;
    Step step;
    Pen pen;
    bool plate; // a plate with an edge goes under each character first
};

constexpr int kGrey = 8;
constexpr int kLastUpperRow = 7;

// clang-format off
constexpr Member kTwoTone{GlyphSource::Rom8x14, RowForm::Doubled, 1, 12, 0, 2, 0,
    {{{Ink::UpperLower, 14, 0, 0, 0}, {Ink::UpperLower, 14, 1, 0, 1}}}, 2,
    Step::None, Pen::Forward, false};
constexpr Member kPlate{GlyphSource::Rom8x14, RowForm::Doubled, 1, 12, 0, 2, 2,
    {{{Ink::First, 16, 0, 2, 0}, {Ink::First, 16, 1, 2, 1}}}, 2,
    Step::None, Pen::Forward, true};
constexpr Member kVertical{GlyphSource::Rom8x14, RowForm::Shifted, 1, 12, 1, 0, 0,
    {{{Ink::First, 0, 7, 0, 0}}}, 1,
    Step::None, Pen::Rising, false};
constexpr Member kVerticalWide{GlyphSource::Rom8x14, RowForm::Shifted, 1, 12, 2, 0, 0,
    {{{Ink::First, 0, 7, 0, 0}, {Ink::First, 1, 7, 1, 0}}}, 2,
    Step::None, Pen::Rising, false};
constexpr Member kRunningColour{GlyphSource::Rom8x8, RowForm::Doubled, 0, 7, 0, 2, 0,
    {{{Ink::First, 14, 0, 0, 0}, {Ink::Stepping, 14, 1, 0, 1}}}, 2,
    Step::WrapAt16, Pen::Forward, false};
constexpr Member kDoubleRow{GlyphSource::Current, RowForm::Doubled, 0, 15, 0, 2, 0,
    {{{Ink::First, 15, 0, 0, 0}, {Ink::First, 15, 1, 0, 1}}}, 2,
    Step::None, Pen::Forward, false};
constexpr Member kSlantBold{GlyphSource::CurrentSegment, RowForm::Doubled, 0, 15, -1, 3, 0,
    {{{Ink::First, 15, 0, 0, 4}, {Ink::First, 15, 1, 0, 5}, {Ink::First, 15, 2, 0, 6}}}, 3,
    Step::None, Pen::Forward, false};
constexpr Member kItalic{GlyphSource::CurrentSegment, RowForm::Shifted, 1, 15, 0, 2, 0,
    {{{Ink::First, 8, 0, 0, 6}, {Ink::Second, 8, 1, 0, 7}}}, 2,
    Step::None, Pen::Forward, false};
constexpr Member kShadedLarge{GlyphSource::Current, RowForm::Word16x24, 0, 15, 0, 3, 0,
    {{{Ink::Grey, 17, 0, 2, 0}, {Ink::First, 17, 2, 2, 2}, {Ink::Stepping, 17, 1, 2, 1}}}, 3,
    Step::WrapFrom17, Pen::Forward, false};
// clang-format on

struct Colours {
    std::int16_t first = 0, second = 0, third = 0;
    std::int16_t* stepping = nullptr; // the caller's stepping colour, where the member has one
};

std::int16_t inkOf(Ink ink, const Colours& colours, int r) {
    switch (ink) {
    case Ink::First:
        return colours.first;
    case Ink::Second:
        return colours.second;
    case Ink::Grey:
        return kGrey;
    case Ink::Stepping:
        return *colours.stepping;
    // The colour arguments come lower first, upper second.
    case Ink::UpperLower:
        return r <= kLastUpperRow ? colours.second : colours.first;
    }
    return 0;
}

void stepColour(Step step, std::int16_t& colour) {
    if (step == Step::None) return;
    colour = std::int16_t(colour + 1);
    // WrapAt16 catches 16 itself only, so a colour that starts above it keeps counting (and
    // draws as 15); WrapFrom17 lets 16 be drawn, as 15, and catches everything beyond.
    if (step == Step::WrapAt16 && colour == 16) colour = 0;
    if (step == Step::WrapFrom17 && colour >= 17) colour = 0;
}

// The plate font's backing: a filled plate, then its edge along the top and right.
void drawPlate(Basic& basic, int x, int y, const Colours& colours) {
    basic.line(x, y + 1, x + 17, y + 28, colours.second, LineKind::FilledBox);
    basic.line(x + 1, y, x + 18, y, colours.third);
    basic.line(x + 18, y, x + 18, y + 27, colours.third);
}

// One instance per member: its geometry and row form are constants there, so each row costs
// no more than its reads and its lines.
template <const Member& member>
void writeStyledRows(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                     std::int16_t xstep, std::int16_t ystep, const Colours& colours) {
    if (message.empty()) return;
    Basic& basic = c.engine.m.basic;
    // The 16x24 rows are words read with PeekWord; the byte rows go through the data segment.
    std::optional<fx::GlyphRows> rows;
    if constexpr (member.form != RowForm::Word16x24) rows.emplace(c, member.source);
    const std::int16_t largeFont = c.fonts.current16x24;

    auto patternOf = [&](std::uint8_t code, int r) -> std::uint16_t {
        if constexpr (member.form == RowForm::Doubled)
            return std::uint16_t(DoubleBits(c.engine, rows->row(code, r)));
        else if constexpr (member.form == RowForm::Shifted)
            return fx::shiftedRow(rows->row(code, r));
        else
            return std::uint16_t(PeekWord(c.engine, largeFont, std::int16_t(48 * code + 2 * r)));
    };

    fx::forEachCharacter(message, x, y, xstep, ystep, member.pen, [&](std::uint8_t code) {
        if constexpr (member.plate) drawPlate(basic, x, y, colours);
        for (int r = member.firstRow; r <= member.lastRow; ++r) {
            const std::uint16_t pattern = patternOf(code, r);
            if (pattern == 0) continue;
            const int ox = x + member.dxPerRow * r;
            const int oy = y + member.dyPerRow * r + member.dy;
            for (int i = 0; i < member.strokeCount; ++i) {
                const Stroke& s = member.strokes[std::size_t(i)];
                basic.segment(ox + s.x1, oy + s.y1, ox + s.x2, oy + s.y2, inkOf(s.ink, colours, r),
                              pattern);
            }
            if (colours.stepping) stepColour(member.step, *colours.stepping);
        }
    });
}

} // namespace

void TwoToneFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                 std::int16_t xstep, std::int16_t ystep, std::int16_t lowerClr,
                 std::int16_t upperClr) {
    writeStyledRows<kTwoTone>(c, message, x, y, xstep, ystep, {lowerClr, upperClr});
}

void PlateFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
               std::int16_t xstep, std::int16_t ystep, std::int16_t textClr, std::int16_t plateClr,
               std::int16_t edgeClr) {
    writeStyledRows<kPlate>(c, message, x, y, xstep, ystep, {textClr, plateClr, edgeClr});
}

void VerticalFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                  std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeStyledRows<kVertical>(c, message, x, y, xstep, ystep, {clr});
}

void VerticalWideFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                      std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeStyledRows<kVerticalWide>(c, message, x, y, xstep, ystep, {clr});
}

void RunningColourFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                       std::int16_t xstep, std::int16_t ystep, std::int16_t firstClr,
                       std::int16_t& steppingClr) {
    writeStyledRows<kRunningColour>(c, message, x, y, xstep, ystep, {firstClr, 0, 0, &steppingClr});
}

void DoubleRowFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                   std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeStyledRows<kDoubleRow>(c, message, x, y, xstep, ystep, {clr});
}

void SlantBoldFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                   std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeStyledRows<kSlantBold>(c, message, x, y, xstep, ystep, {clr});
}

void ItalicFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                std::int16_t xstep, std::int16_t ystep, std::int16_t firstClr,
                std::int16_t secondClr) {
    writeStyledRows<kItalic>(c, message, x, y, xstep, ystep, {firstClr, secondClr});
}

void ShadedLargeFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                     std::int16_t xstep, std::int16_t ystep, std::int16_t baseClr,
                     std::int16_t& steppingClr) {
    writeStyledRows<kShadedLarge>(c, message, x, y, xstep, ystep, {baseClr, 0, 0, &steppingClr});
}

} // namespace zk
