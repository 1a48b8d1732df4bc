// The effect fonts under their own names: `message x y xstep ystep`, then the member's
// colours and scales. Each prints the pen it leaves, and the two stepping members the
// colour they stopped at.
#include <array>
#include <vector>

#include "effects/effects.h"
#include "tools/draw/commands.h"

namespace zk::draw {

namespace {

using I = std::int16_t;
using Values = std::array<I, 4>;
using Call = void (*)(EffectContext&, std::string_view, I& x, I& y, I xstep, I ystep,
                      const Values& v, I& stepping);

struct Member {
    const char* name;
    int values;    // colours and scales after ystep, the stepping colour not counted
    bool stepping; // a last colour that the member advances and writes back
    Call call;
};

// clang-format off
const std::vector<Member> kMembers = {
    {"KeyCapFont", 1, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { KeyCapFont(c, t, x, y, xs, ys, v[0]); }},
    {"BigTileFont", 2, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { BigTileFont(c, t, x, y, xs, ys, v[0], v[1]); }},
    {"TwoToneFont", 2, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { TwoToneFont(c, t, x, y, xs, ys, v[0], v[1]); }},
    {"PlateFont", 3, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { PlateFont(c, t, x, y, xs, ys, v[0], v[1], v[2]); }},
    {"VerticalFont", 1, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { VerticalFont(c, t, x, y, xs, ys, v[0]); }},
    {"VerticalWideFont", 1, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs,
        I ys, const Values& v, I&) { VerticalWideFont(c, t, x, y, xs, ys, v[0]); }},
    {"RunningColourFont", 1, true, [](EffectContext& c, std::string_view t, I& x, I& y, I xs,
        I ys, const Values& v, I& s) { RunningColourFont(c, t, x, y, xs, ys, v[0], s); }},
    {"DoubleRowFont", 1, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { DoubleRowFont(c, t, x, y, xs, ys, v[0]); }},
    {"SlantBoldFont", 1, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { SlantBoldFont(c, t, x, y, xs, ys, v[0]); }},
    {"ItalicFont", 2, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { ItalicFont(c, t, x, y, xs, ys, v[0], v[1]); }},
    {"ShadedLargeFont", 1, true, [](EffectContext& c, std::string_view t, I& x, I& y, I xs,
        I ys, const Values& v, I& s) { ShadedLargeFont(c, t, x, y, xs, ys, v[0], s); }},
    {"BubbleFont", 2, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { BubbleFont(c, t, x, y, xs, ys, v[0], v[1]); }},
    {"LightsFont", 3, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { LightsFont(c, t, x, y, xs, ys, v[0], v[1], v[2]); }},
    {"TitleBoxFont", 2, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { TitleBoxFont(c, t, x, y, xs, ys, v[0], v[1]); }},
    {"SmoothFont", 1, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { SmoothFont(c, t, x, y, xs, ys, v[0]); }},
    {"ErectorFont", 4, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { ErectorFont(c, t, x, y, xs, ys, v[0], v[1], v[2], v[3]); }},
    {"BlockFont", 3, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { BlockFont(c, t, x, y, xs, ys, v[0], v[1], v[2]); }},
    {"BlockFont14", 3, false, [](EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys,
        const Values& v, I&) { BlockFont14(c, t, x, y, xs, ys, v[0], v[1], v[2]); }},
};
// clang-format on

void run(const Member& member, Context& c, Args& a) {
    const std::string message = a.str();
    I x = a.i16(), y = a.i16();
    const I xstep = a.i16(), ystep = a.i16();
    Values values{};
    for (int i = 0; i < member.values; ++i) values[std::size_t(i)] = a.i16();
    I stepping = member.stepping ? a.i16() : I(0);
    a.done();
    member.call(c.s.effects, message, x, y, xstep, ystep, values, stepping);
    c.out << member.name << " x=" << x << " y=" << y;
    if (member.stepping) c.out << " c=" << stepping;
    c.out << "\n";
}

} // namespace

void registerEffectsCommands(CommandTable& table) {
    for (const Member& member : kMembers)
        table[member.name] = [&member](Context& c, Args& a) { run(member, c, a); };
}

} // namespace zk::draw
