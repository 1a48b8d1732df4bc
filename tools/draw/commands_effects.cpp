// The effect fonts under their own names: `message x y xstep ystep`, then the member's
// colours and scales. Each prints the pen it leaves, and the two stepping members the
// colour they stopped at.
#include <array>
#include <utility>
#include <vector>

#include "effects/effects.h"
#include "tools/draw/commands.h"

namespace zk::draw {

namespace {

using I = std::int16_t;
using Values = std::array<I, 4>;
using Call = void (*)(EffectContext&, std::string_view, I& x, I& y, I xstep, I ystep,
                      const Values& v, I& stepping);

// Calls a member with the values it takes, and the stepping colour where it takes one.
template <typename T>
struct Arg {
    static I get(const Values& v, std::size_t k, I&) { return v[k]; }
};
template <>
struct Arg<I&> {
    static I& get(const Values&, std::size_t, I& stepping) { return stepping; }
};
template <typename F>
struct Routine;
template <typename... Rest>
struct Routine<void (*)(EffectContext&, std::string_view, I&, I&, I, I, Rest...)> {
    template <auto F, std::size_t... K>
    static void call(EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys, const Values& v,
                     I& s, std::index_sequence<K...>) {
        F(c, t, x, y, xs, ys, Arg<Rest>::get(v, K, s)...);
    }
    template <auto F>
    static void call(EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys, const Values& v,
                     I& s) {
        call<F>(c, t, x, y, xs, ys, v, s, std::index_sequence_for<Rest...>{});
    }
};
template <auto F>
constexpr Call kCall = &Routine<decltype(F)>::template call<F>;

struct Member {
    const char* name;
    std::vector<std::string_view> values; // colours and scales after ystep, not the stepping one
    bool stepping;                        // a last colour that the member advances and writes back
    Call call;
};

const std::vector<Member> kMembers = {
    {"KeyCapFont", {"clr"}, false, kCall<&KeyCapFont>},
    {"BigTileFont", {"tileClr", "textClr"}, false, kCall<&BigTileFont>},
    {"TwoToneFont", {"lowerClr", "upperClr"}, false, kCall<&TwoToneFont>},
    {"PlateFont", {"textClr", "plateClr", "edgeClr"}, false, kCall<&PlateFont>},
    {"VerticalFont", {"clr"}, false, kCall<&VerticalFont>},
    {"VerticalWideFont", {"clr"}, false, kCall<&VerticalWideFont>},
    {"RunningColourFont", {"firstClr"}, true, kCall<&RunningColourFont>},
    {"DoubleRowFont", {"clr"}, false, kCall<&DoubleRowFont>},
    {"SlantBoldFont", {"clr"}, false, kCall<&SlantBoldFont>},
    {"ItalicFont", {"firstClr", "secondClr"}, false, kCall<&ItalicFont>},
    {"ShadedLargeFont", {"baseClr"}, true, kCall<&ShadedLargeFont>},
    {"BubbleFont", {"ringClr", "fillClr"}, false, kCall<&BubbleFont>},
    {"LightsFont", {"clr1", "clr2", "clr3"}, false, kCall<&LightsFont>},
    {"TitleBoxFont", {"faceClr", "edgeClr"}, false, kCall<&TitleBoxFont>},
    {"SmoothFont", {"clr"}, false, kCall<&SmoothFont>},
    {"ErectorFont", {"nodeClr", "diagonalClr", "xscale", "yscale"}, false, kCall<&ErectorFont>},
    {"BlockFont", {"clr", "xscale", "yscale"}, false, kCall<&BlockFont>},
    {"BlockFont14", {"clr", "xscale", "yscale"}, false, kCall<&BlockFont14>},
};

void run(const Member& member, Context& c, Args& a) {
    const std::string message = a.str();
    I x = a.i16(), y = a.i16();
    const I xstep = a.i16(), ystep = a.i16();
    Values values{};
    for (std::size_t i = 0; i < member.values.size(); ++i) values[i] = a.i16();
    I stepping = member.stepping ? a.i16() : I(0);
    a.done();
    member.call(c.s.effects, message, x, y, xstep, ystep, values, stepping);
    c.out << member.name << " x=" << x << " y=" << y;
    if (member.stepping) c.out << " c=" << stepping;
    c.out << "\n";
}

} // namespace

void registerEffectsCommands(CommandTable& table) {
    using enum Kind;
    for (const Member& member : kMembers) {
        std::vector<Param> params{
            {"message", Text}, {"x", Int16}, {"y", Int16}, {"xstep", Int16}, {"ystep", Int16}};
        for (std::string_view value : member.values) params.push_back({value, Int16});
        if (member.stepping) params.push_back({"steppingClr", Int16});
        add(table, member.name, std::move(params),
            member.stepping ? "effect font; prints the pen it leaves and the colour it stopped at"
                            : "effect font; prints the pen it leaves",
            [&member](Context& c, Args& a) { run(member, c, a); });
    }
}

} // namespace zk::draw
