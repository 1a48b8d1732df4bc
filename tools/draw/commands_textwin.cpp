// The text window, the tile board and the 16x24 showcase under their own names.
#include <algorithm>

#include "demo/scenes/closing.h"
#include "textwin/textwin.h"
#include "tools/draw/commands.h"
#include "tools/draw/key_wait_snapshot.h"

namespace zk::draw {

void registerTextwinCommands(CommandTable& table) {
    using enum Kind;
    add(
        table, "TextBox",
        {{"size", Int16},
         {"width", Int16},
         {"message", Text},
         {"x", Int16},
         {"y", Int16},
         {"boxClr", Int16},
         {"frameClr", Int16},
         {"textClr", Int16}},
        "a word-wrapped window that waits for a key; prints the y and width it leaves",
        [](Context& c, Args& a) {
            const std::int16_t size = a.i16();
            // Not const, like y below: TextBox changes both, and the line printed at the end shows
            // what it left in them.
            std::int16_t width = a.i16();
            const std::string text = a.str();
            const std::int16_t x = a.i16();
            std::int16_t y = a.i16();
            const std::int16_t boxClr = a.i16(), frameClr = a.i16(), textClr = a.i16();
            a.done();
            // Must come before TextBox, since the key wait to be captured happens inside that
            // call; take() afterwards fetches the planes. With a key script the snapshot is null,
            // so both steps are skipped and the screen stays as TextBox left it.
            if (c.snapshot) c.snapshot->arm();
            TextBox(c.s.effects, size, width, text, x, y, boxClr, frameClr, textClr);
            // No key script: the window stays as it stood at its key wait.
            if (auto planes = c.snapshot ? c.snapshot->take() : std::nullopt)
                std::copy(planes->begin(), planes->end(), c.s.m.vga.planes());
            // Printed after the planes are put back; that copy touches only video memory, so y and
            // width are still TextBox's own.
            c.out << "TextBox y=" << y << " width=" << width << "\n";
        },
        "Without --keys the key wait takes Enter at once and the screen is put back as it\n"
        "stood at that wait, so the window stays for the commands after it and the PNG.\n"
        "With --keys the window closes after its key as in a program; --shots DIR then keeps\n"
        "the screen before each key (DIR/000.png, ...).");
    add(table, "TileBoard", {}, "the demo's board of tiles", [](Context& c, Args& a) {
        a.done();
        TileBoard(c.s.engine);
    });
    add(table, "ColourStrip", {}, "a strip of the 16 colours", [](Context& c, Args& a) {
        a.done();
        ColourStrip(c.s.engine);
    });
    add(table, "LargeFontShowcase", {},
        "the 16x24 showcase scene; without --keys its waits take Enter at once",
        [](Context& c, Args& a) {
            a.done();
            ProgramState& s = c.s;
            // The scene is handed its pause as a callable that holds the program state by
            // reference. Unlike TextBox, no snapshot is armed, so the screen afterwards is
            // whatever the scene leaves.
            LargeFontShowcase(s.effects, showcaseFonts(s), [&s] { Pause(s); });
        });
}

} // namespace zk::draw
