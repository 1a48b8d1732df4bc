// The run-time's statements, under their lower-case names.
#include <optional>

#include "host/shots.h"
#include "platform/machine.h"
#include "tools/draw/commands.h"

namespace zk::draw {

void registerPlatformCommands(CommandTable& table) {
    table["cls"] = [](Context& c, Args& a) {
        a.done();
        c.s.m.basic.cls();
    };
    table["line"] = [](Context& c, Args& a) {
        int x1 = a.i16(), y1 = a.i16(), x2 = a.i16(), y2 = a.i16();
        std::int32_t clr = a.i32();
        LineKind kind = LineKind::Segment;
        if (a.nextIsWord("b")) {
            a.word();
            kind = LineKind::Box;
        } else if (a.nextIsWord("bf")) {
            a.word();
            kind = LineKind::FilledBox;
        }
        std::optional<std::uint16_t> style;
        if (a.more()) style = std::uint16_t(a.i32());
        a.done();
        c.s.m.basic.line(x1, y1, x2, y2, clr, kind, style);
    };
    table["pset"] = [](Context& c, Args& a) {
        int x = a.i16(), y = a.i16();
        std::int32_t clr = a.i32();
        a.done();
        c.s.m.basic.pset(x, y, clr);
    };
    table["circle"] = [](Context& c, Args& a) {
        int x = a.i16(), y = a.i16(), r = a.i16();
        std::int32_t clr = a.i32();
        a.done();
        c.s.m.basic.circle(x, y, float(r), clr);
    };
    table["paint"] = [](Context& c, Args& a) {
        int x = a.i16(), y = a.i16();
        std::int32_t fill = a.i32(), border = a.i32();
        a.done();
        c.s.m.basic.paint(x, y, fill, border);
    };
    table["palette"] = [](Context& c, Args& a) {
        if (!a.more()) {
            c.s.m.basic.paletteReset();
            return;
        }
        int n = a.i16();
        std::int32_t value = a.i32();
        a.done();
        c.s.m.basic.palette(n, value);
    };
    table["color"] = [](Context& c, Args& a) {
        int clr = a.i16();
        a.done();
        c.s.m.basic.color(clr);
    };
    table["print"] = [](Context& c, Args& a) {
        std::string text = a.more() ? a.str() : std::string();
        a.done();
        c.s.m.basic.print(text);
    };
    table["screen"] = [](Context& c, Args& a) {
        int mode = a.i16();
        a.done();
        if (mode != 12 && mode != 0) throw BadLine("screen takes 12 or 0");
        c.s.m.basic.screen(mode);
    };
    table["shot"] = [](Context& c, Args& a) {
        std::string name = a.more() ? a.word() : std::string("shot.png");
        a.done();
        // A script is input like any other: it names a file in the output directory, never
        // a path that could reach (and overwrite) anything else.
        if (!Dos::isPlainName(name)) throw BadLine("shot takes a plain file name, not " + name);
        std::string error;
        if (!writeScreenPng(c.s.m, c.shotDir / name, error)) throw BadLine(error);
    };
}

} // namespace zk::draw
