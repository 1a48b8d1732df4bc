// The font engine's routines under their own names, and the program-wide font sources.
#include "engine/helpers.h"
#include "engine/renderer_index.h"
#include "engine/renderers.h"
#include "tools/draw/commands.h"

namespace zk::draw {

namespace {

void printPen(Context& c, std::string_view name, std::int16_t col, std::int16_t row) {
    c.out << name << " col=" << col << " row=" << row << "\n";
}

void addRenderer(CommandTable& table, const NamedRenderer& r) {
    table[std::string(r.name)] = [&r](Context& c, Args& a) {
        FontSource font;
        if (r.withFont) font = a.source(c);
        const std::string message = a.str();
        std::int16_t col = a.i16(), row = a.i16();
        const std::int16_t xstep = a.i16(), ystep = a.i16(), clr = a.i16();
        a.done();
        if (r.withFont)
            r.withFont(c.s.engine, font.seg, font.off, message, col, row, xstep, ystep, clr);
        else
            r.fromRom(c.s.engine, message, col, row, xstep, ystep, clr);
        printPen(c, r.name, col, row);
    };
}

// `FONT [OFF]`: the offset may be left out.
FontSource namedSource(Context& c, Args& a) {
    std::vector<Token> tokens{{Token::Kind::Word, a.word()}};
    tokens.push_back({Token::Kind::Number, a.more() ? std::to_string(a.i16()) : "0"});
    a.done();
    Args pair(a.command(), std::move(tokens));
    return pair.source(c);
}

} // namespace

void registerEngineCommands(CommandTable& table) {
    for (const NamedRenderer& r : allRenderers()) addRenderer(table, r);

    table["GetRomFonts"] = [](Context& c, Args& a) {
        a.done();
        FontState& f = c.s.fonts;
        GetRomFonts(c.s.engine, f.rom14.seg, f.rom14.off, f.current.seg, f.current.off);
        c.out << "GetRomFonts seg14=" << f.rom14.seg << " off14=" << f.rom14.off
              << " segcur=" << f.current.seg << " offcur=" << f.current.off << "\n";
    };
    table["LogicBox"] = [](Context& c, Args& a) {
        const std::int16_t op = a.i16(), x1 = a.i16(), y1 = a.i16(), x2 = a.i16(), y2 = a.i16();
        const std::int16_t clr = a.i16();
        a.done();
        LogicBox(c.s.engine, op, x1, y1, x2, y2, clr);
    };
    table["SetBorder"] = [](Context& c, Args& a) {
        const std::int16_t clr = a.i16();
        a.done();
        SetBorder(c.s.engine, clr);
    };
    table["PeekWord"] = [](Context& c, Args& a) {
        const std::int16_t seg = a.i16(), off = a.i16();
        a.done();
        c.out << "PeekWord = " << PeekWord(c.s.engine, seg, off) << "\n";
    };
    table["DoubleBits"] = [](Context& c, Args& a) {
        const std::int16_t bits = a.i16();
        a.done();
        c.out << "DoubleBits = " << DoubleBits(c.s.engine, bits) << "\n";
    };
    table["FlushKeys"] = [](Context& c, Args& a) {
        a.done();
        FlushKeys(c.s.engine);
    };
    table["WaitTicks"] = [](Context& c, Args& a) {
        const std::int16_t ticks = a.i16();
        a.done();
        WaitTicks(c.s.engine, ticks);
    };

    // The program-wide sources that the effect fonts and the text window read.
    table["font"] = [](Context& c, Args& a) { c.s.fonts.current = namedSource(c, a); };
    table["font16"] = [](Context& c, Args& a) {
        const std::int16_t seg = a.fontSegment(c);
        a.done();
        c.s.fonts.current16x24 = seg;
    };
}

} // namespace zk::draw
