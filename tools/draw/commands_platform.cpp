// The run-time's statements, under their lower-case names.
#include <optional>

#include "host/common/shots.h"
#include "platform/machine.h"
#include "tools/draw/commands.h"

namespace zk::draw {

// The handlers share one shape: take the arguments in signature order, call done(), and only then
// touch the machine, so a line refused for a number out of range has drawn nothing.
void registerPlatformCommands(CommandTable& table) {
    using enum Kind;
    add(table, "cls", {}, "clears the screen", [](Context& c, Args& a) {
        a.done();
        c.s.m.basic.cls();
    });
    add(table, "line",
        {{"x1", Int16},
         {"y1", Int16},
         {"x2", Int16},
         {"y2", Int16},
         {"clr", Int32},
         {"b|bf", Keyword, true},
         {"style", Int32, true}},
        "a line, a box (b) or a filled box (bf); style: 16 bits of dash pattern",
        [](Context& c, Args& a) {
            // Coordinates may be negative or beyond the screen; only the 16-bit range is checked
            // before they reach line().
            int x1 = a.i16(), y1 = a.i16(), x2 = a.i16(), y2 = a.i16();
            std::int32_t clr = a.i32();
            LineKind kind = LineKind::Segment;
            // The constructor has already limited a word here to b or bf. nextIsWord only looks,
            // so word() must follow to move the cursor, or the keyword would be read as the style.
            if (a.nextIsWord("b")) {
                a.word();
                kind = LineKind::Box;
            } else if (a.nextIsWord("bf")) {
                a.word();
                kind = LineKind::FilledBox;
            }
            std::optional<std::uint16_t> style;
            // Read as 32 bits because a pattern with its top bit set, such as FF00h or 65280, does
            // not fit Int16. The cast keeps the low 16 bits, so -1 and 65535 both mean FFFFh. With
            // no argument the optional stays empty, which is different from a pattern of 0.
            if (a.more()) style = std::uint16_t(a.i32());
            a.done();
            c.s.m.basic.line(x1, y1, x2, y2, clr, kind, style);
        });
    add(table, "pset", {{"x", Int16}, {"y", Int16}, {"clr", Int32}}, "one pixel",
        [](Context& c, Args& a) {
            int x = a.i16(), y = a.i16();
            std::int32_t clr = a.i32();
            a.done();
            c.s.m.basic.pset(x, y, clr);
        });
    add(table, "circle", {{"x", Int16}, {"y", Int16}, {"r", Int16}, {"clr", Int32}}, "a circle",
        [](Context& c, Args& a) {
            int x = a.i16(), y = a.i16(), r = a.i16();
            std::int32_t clr = a.i32();
            a.done();
            c.s.m.basic.circle(x, y, float(r), clr);
        });
    add(table, "paint", {{"x", Int16}, {"y", Int16}, {"fill", Int32}, {"border", Int32}},
        "flood fill up to the border colour", [](Context& c, Args& a) {
            int x = a.i16(), y = a.i16();
            std::int32_t fill = a.i32(), border = a.i32();
            a.done();
            c.s.m.basic.paint(x, y, fill, border);
        });
    add(table, "palette", {{"n", Int16, true}, {"value", Int32, true}},
        "sets attribute n to a colour value; no arguments: the default palette",
        [](Context& c, Args& a) {
            // Both parameters are optional to the signature, so it also lets `palette 3` through;
            // the missing value is then caught by i32(), which throws before the palette changes.
            // The early return needs no done(), as no tokens are left.
            if (!a.more()) {
                c.s.m.basic.paletteReset();
                return;
            }
            int n = a.i16();
            std::int32_t value = a.i32();
            a.done();
            c.s.m.basic.palette(n, value);
        });
    add(table, "color", {{"clr", Int16}}, "the colour print writes in", [](Context& c, Args& a) {
        int clr = a.i16();
        a.done();
        c.s.m.basic.color(clr);
    });
    add(table, "print", {{"message", Text, true}}, "prints a line at the text cursor",
        [](Context& c, Args& a) {
            // Without a message an empty string is printed.
            std::string text = a.more() ? a.str() : std::string();
            a.done();
            c.s.m.basic.print(text);
        });
    add(table, "screen", {{"mode", Int16}}, "12 (640x480, 16 colours) or 0 (text)",
        [](Context& c, Args& a) {
            int mode = a.i16();
            a.done();
            // The signature can only say Int16, so the two modes allowed are checked here, before
            // the switch.
            if (mode != 12 && mode != 0) throw BadLine("screen takes 12 or 0");
            c.s.m.basic.screen(mode);
        });
    add(table, "shot", {{"name", Word, true}},
        "writes the screen now as a PNG in the --shots directory or beside --out (a plain name, "
        ".png added when it has no extension; default shot.png)",
        [](Context& c, Args& a) {
            std::string name = a.more() ? a.word() : std::string("shot.png");
            a.done();
            // A script is input like any other: it names a file in the output directory,
            // never a path that could reach (and overwrite) anything else.
            if (!Dos::isPlainName(name)) throw BadLine("takes a plain file name, not " + name);
            // Added after the name check and only when there is no extension: "a" becomes a.png,
            // while "a.b" is kept as it is.
            if (std::filesystem::path(name).extension().empty()) name += ".png";
            std::string error;
            // A failed write becomes a BadLine too, so it is reported against the script line that
            // asked for the shot.
            if (!writeScreenPng(c.s.m, c.shotDir / name, error)) throw BadLine(error);
        });
}

} // namespace zk::draw
