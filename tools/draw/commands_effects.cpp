// The effect fonts under their own names: `message x y xstep ystep`, then the member's
// colours and scales. Each prints the pen it leaves, and the two stepping members the
// colour they stopped at.
#include <vector>

#include "effects/effect_index.h"
#include "front/glyph_fit.h"
#include "tools/draw/commands.h"
#include "tools/draw/misuse.h"

namespace zk::draw {

namespace {

void run(const NamedEffect& member, Context& c, Args& a) {
    const std::string message = a.str();
    std::int16_t x = a.i16(), y = a.i16();
    const std::int16_t xstep = a.i16(), ystep = a.i16();
    NamedEffect::Values values{};
    for (std::size_t i = 0; i < member.valueCount; ++i) values[i] = a.i16();
    std::int16_t stepping = member.stepping ? a.i16() : std::int16_t(0);
    a.done();
    warnAboutGlyphs(c, member);
    member.call(c.s.effects, message, x, y, xstep, ystep, values, stepping);
    c.out << member.name << " x=" << x << " y=" << y;
    if (member.stepping) c.out << " c=" << stepping;
    c.out << "\n";
}

} // namespace

void registerEffectsCommands(CommandTable& table) {
    using enum Kind;
    for (const NamedEffect& member : allEffects()) {
        std::vector<Param> params{
            {"message", Text}, {"x", Int16}, {"y", Int16}, {"xstep", Int16}, {"ystep", Int16}};
        for (std::string_view value : member.valueNames()) params.push_back({value, Int16});
        if (member.stepping) params.push_back({"steppingClr", Int16});
        std::string help = "effect font from " + std::string(glyphsFrom(member.reads)) +
                           (member.stepping ? "; prints the pen it leaves and the colour it "
                                              "stopped at"
                                            : "; prints the pen it leaves");
        add(table, std::string(member.name), std::move(params), std::move(help),
            [&member](Context& c, Args& a) { run(member, c, a); });
    }
}

} // namespace zk::draw
