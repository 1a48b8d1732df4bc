/*
 * Keeps a table of effect fonts that can be found by name or by function pointer and called with a
 * list of values. The routines differ in their trailing parameters, so a template builds an
 * adapter for each that unpacks the list into them. A table entry joins that adapter with the
 * value names and the glyph source.
 */
#include "effects/effect_index.h"

#include <type_traits>
#include <utility>

namespace zk {

namespace {

using I = std::int16_t;
using Values = NamedEffect::Values;

// Calls a member with the values it takes, and the stepping colour where it takes one.
template <typename T>
struct Arg {
    static I get(const Values& v, std::size_t k, I&) { return v[k]; }
};
template <>
struct Arg<I&> {
    // Returns the caller's variable itself, so a colour the routine writes back reaches the
    // caller.
    static I& get(const Values&, std::size_t, I& stepping) { return stepping; }
};
// Left undefined, so a routine whose leading parameters differ from the form below does not
// compile.
template <typename F>
struct Routine;
template <typename... Rest>
struct Routine<void (*)(EffectContext&, std::string_view, I&, I&, I, I, Rest...)> {
    template <auto F, std::size_t... K>
    static void call(EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys, const Values& v,
                     I& s, std::index_sequence<K...>) {
        // BlockFont gets v[0], v[1] and v[2]; RunningColourFont gets v[0] and then the stepping
        // colour. The stepping parameter uses up a position as well, so it has to be last for
        // values and names to line up.
        F(c, t, x, y, xs, ys, Arg<Rest>::get(v, K, s)...);
    }
    template <auto F>
    static void call(EffectContext& c, std::string_view t, I& x, I& y, I xs, I ys, const Values& v,
                     I& s) {
        call<F>(c, t, x, y, xs, ys, v, s, std::index_sequence_for<Rest...>{});
    }
    static constexpr std::size_t kArguments = sizeof...(Rest);
    static constexpr bool kStepping = (std::is_same_v<Rest, I&> || ...);
};

// The cast routine pointer serves for comparison; a call through it would first need a cast back
// to its real type.
template <auto F>
NamedEffect member(std::string_view name, EffectGlyphs reads,
                   std::array<std::string_view, 4> values) {
    using R = Routine<decltype(F)>;
    return {name,
            reads,
            values,
            R::kArguments - (R::kStepping ? 1 : 0),
            R::kStepping,
            &R::template call<F>,
            reinterpret_cast<NamedEffect::Routine>(F)};
}

using enum EffectGlyphs;
// The reinterpret_cast rules out a constexpr table, so it is filled during static initialisation,
// and static initialisers in other files cannot count on it.
const std::array<NamedEffect, 18> kEffects = {
    member<&KeyCapFont>("KeyCapFont", Rom8x8, {"clr"}),
    member<&BigTileFont>("BigTileFont", TileFont, {"tileClr", "textClr"}),
    member<&TwoToneFont>("TwoToneFont", Rom8x14, {"lowerClr", "upperClr"}),
    member<&PlateFont>("PlateFont", Rom8x14, {"textClr", "plateClr", "edgeClr"}),
    member<&VerticalFont>("VerticalFont", Rom8x14, {"clr"}),
    member<&VerticalWideFont>("VerticalWideFont", Rom8x14, {"clr"}),
    member<&RunningColourFont>("RunningColourFont", Rom8x8, {"firstClr"}),
    member<&DoubleRowFont>("DoubleRowFont", Font8x16, {"clr"}),
    member<&SlantBoldFont>("SlantBoldFont", Font8x16, {"clr"}),
    member<&ItalicFont>("ItalicFont", Font8x16, {"firstClr", "secondClr"}),
    member<&ShadedLargeFont>("ShadedLargeFont", Font16x24, {"baseClr"}),
    member<&BubbleFont>("BubbleFont", Rom8x14, {"ringClr", "fillClr"}),
    member<&LightsFont>("LightsFont", Font8x16, {"clr1", "clr2", "clr3"}),
    member<&TitleBoxFont>("TitleBoxFont", Font8x16, {"faceClr", "edgeClr"}),
    member<&SmoothFont>("SmoothFont", Font8x16, {"clr"}),
    member<&ErectorFont>("ErectorFont", Font8x16, {"nodeClr", "diagonalClr", "xscale", "yscale"}),
    member<&BlockFont>("BlockFont", Font8x16, {"clr", "xscale", "yscale"}),
    member<&BlockFont14>("BlockFont14", Rom8x14, {"clr", "xscale", "yscale"}),
};

} // namespace

std::span<const NamedEffect> allEffects() {
    return kEffects;
}

// Matches exactly, case included, and gives null for an unknown name. A result points into the
// static table, so the caller does not own it.
const NamedEffect* findEffect(std::string_view name) {
    for (const NamedEffect& e : kEffects)
        if (e.name == name) return &e;
    return nullptr;
}

const NamedEffect* findEffect(NamedEffect::Routine routine) {
    for (const NamedEffect& e : kEffects)
        if (e.routine == routine) return &e;
    return nullptr;
}

} // namespace zk
