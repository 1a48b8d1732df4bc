// The font engine's routines under their own names, and the program-wide font sources.
#include "engine/helpers.h"
#include "engine/renderer_table.h"
#include "engine/renderers.h"
#include "tools/draw/commands.h"
#include "tools/draw/misuse.h"

namespace zk::draw {

namespace {

using enum Kind;

void printPen(Context& c, std::string_view name, std::int16_t col, std::int16_t row) {
    c.out << name << " col=" << col << " row=" << row << "\n";
}

// Makes one command from a renderer's table entry. The parameters listed here and the getters in
// the lambda must keep the same order, since the constructor checks against the first and the
// values are taken by the second. The lambda holds `r` by reference, so the entry has to outlive
// the command table.
void addRenderer(CommandTable& table, const RendererEntry& r) {
    const bool withFont = takesFontSource(r.form);
    std::vector<Param> params;
    // The font pair goes first and only for forms that read one; the other six parameters are
    // common to all renderers.
    if (withFont) params.push_back({"FONT OFF", Source});
    for (const Param& p : std::initializer_list<Param>{{"message", Text},
                                                       {"col", Int16},
                                                       {"row", Int16},
                                                       {"xstep", Int16},
                                                       {"ystep", Int16},
                                                       {"clr", Int16}})
        params.push_back(p);
    add(table, std::string(r.name), std::move(params),
        withFont ? "renderer from a font source; prints the pen it leaves"
                 : "renderer from a ROM set; prints the pen it leaves",
        [&r, withFont](Context& c, Args& a) {
            // For a ROM form this stays as constructed and is still passed on below, so that both
            // forms share one call.
            FontSource font;
            if (withFont) font = a.source(c);
            const std::string message = a.str();
            // Declarators in one declaration are evaluated left to right, so this takes col and
            // then row. Neither is const: writeText leaves the pen in them for printPen.
            std::int16_t col = a.i16(), row = a.i16();
            const std::int16_t xstep = a.i16(), ystep = a.i16(), clr = a.i16();
            a.done();
            if (withFont) warnAboutFont(c, r.name, font);
            writeText(c.s.engine, r.form,
                      {font.seg, font.off, message, col, row, xstep, ystep, clr});
            printPen(c, r.name, col, row);
        });
}

// `FONT [OFF]`: the offset may be left out.
FontSource namedSource(Context& c, Args& a) {
    const std::string font = a.word();
    // Left out, the offset is 0, which for rom8x16 means the ROM set's own offset, because
    // resolveSource adds the two.
    const std::int16_t off = a.more() ? a.i16() : std::int16_t(0);
    a.done();
    return resolveSource(c, font, off);
}

} // namespace

void registerEngineCommands(CommandTable& table) {
    // The renderer commands come straight from the engine's table, so a new entry there gets its
    // command without a change here.
    for (const RendererEntry& r : kRendererTable) addRenderer(table, r);

    add(table, "GetRomFonts", {}, "asks the video BIOS for its ROM sets; prints the four values",
        [](Context& c, Args& a) {
            a.done();
            FontState& f = c.s.fonts;
            // The second pair is fonts.current, the same state `font` sets, so running this
            // command also replaces a source chosen earlier. The ROM offset that rom8x16 resolves
            // to is held in the Context and is not changed here.
            GetRomFonts(c.s.engine, f.rom14.seg, f.rom14.off, f.current.seg, f.current.off);
            c.out << "GetRomFonts seg14=" << f.rom14.seg << " off14=" << f.rom14.off
                  << " segcur=" << f.current.seg << " offcur=" << f.current.off << "\n";
        });
    add(table, "LogicBox",
        {{"op", Int16}, {"x1", Int16}, {"y1", Int16}, {"x2", Int16}, {"y2", Int16}, {"clr", Int16}},
        "a box combined with the screen (op 0 replace, 1 and, 2 or, 3 xor)",
        [](Context& c, Args& a) {
            // Six values over two declarations, in signature order; moving one would swap
            // coordinates without an error, since all are Int16.
            const std::int16_t op = a.i16(), x1 = a.i16(), y1 = a.i16(), x2 = a.i16();
            const std::int16_t y2 = a.i16(), clr = a.i16();
            a.done();
            LogicBox(c.s.engine, op, x1, y1, x2, y2, clr);
        });
    add(table, "SetBorder", {{"clr", Int16}}, "the overscan colour", [](Context& c, Args& a) {
        const std::int16_t clr = a.i16();
        a.done();
        SetBorder(c.s.engine, clr);
    });
    add(table, "PeekWord", {{"seg", Int16}, {"off", Int16}}, "prints the word at seg:off",
        [](Context& c, Args& a) {
            // Both halves go through the signed 16-bit check, so a segment above 32767 is written
            // as its negative: A000h, which is 40960, has to be given as -24576.
            const std::int16_t seg = a.i16(), off = a.i16();
            a.done();
            c.out << "PeekWord = " << PeekWord(c.s.engine, seg, off) << "\n";
        });
    add(table, "DoubleBits", {{"bits", Int16}}, "prints the low byte's bits doubled",
        [](Context& c, Args& a) {
            const std::int16_t bits = a.i16();
            a.done();
            c.out << "DoubleBits = " << DoubleBits(c.s.engine, bits) << "\n";
        });
    add(table, "FlushKeys", {}, "empties the keyboard buffer", [](Context& c, Args& a) {
        a.done();
        FlushKeys(c.s.engine);
    });
    add(table, "WaitTicks", {{"ticks", Int16}}, "waits that many timer ticks (18.2 a second)",
        [](Context& c, Args& a) {
            // Zero and negative counts pass the range check and reach WaitTicks as they are.
            const std::int16_t ticks = a.i16();
            a.done();
            WaitTicks(c.s.engine, ticks);
        });

    // The program-wide sources that the effect fonts and the text window read.
    add(table, "font", {{"FONT", Font}, {"OFF", Int16, true}},
        "the current font source (a font file or rom8x16) the effect fonts and TextBox read",
        [](Context& c, Args& a) { c.s.fonts.current = namedSource(c, a); });
    add(table, "font16", {{"FONT", Font}, {"OFF", Int16, true}},
        "the 16x24 font ShadedLargeFont reads; OFF is taken and not read, as by the 16x24 "
        "renderers",
        [](Context& c, Args& a) {
            const std::int16_t seg = a.fontSegment(c);
            // The offset is still taken, and so range-checked, although its value is dropped; left
            // in place it would make done() throw.
            if (a.more()) a.i16();
            a.done();
            // Only a segment is kept for the 16x24 font, where `font` stores a segment and an
            // offset.
            c.s.fonts.current16x24 = seg;
        });
}

} // namespace zk::draw
