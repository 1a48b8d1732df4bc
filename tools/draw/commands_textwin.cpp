// The text window, the tile board and the 16x24 showcase under their own names.
#include "demo/closing.h"
#include "textwin/textwin.h"
#include "tools/draw/commands.h"

namespace zk::draw {

void registerTextwinCommands(CommandTable& table) {
    table["TextBox"] = [](Context& c, Args& a) {
        const std::int16_t size = a.i16();
        std::int16_t width = a.i16();
        const std::string text = a.str();
        const std::int16_t x = a.i16();
        std::int16_t y = a.i16();
        const std::int16_t boxClr = a.i16(), frameClr = a.i16(), textClr = a.i16();
        a.done();
        TextBox(c.s.effects, size, width, text, x, y, boxClr, frameClr, textClr);
        c.out << "TextBox y=" << y << " width=" << width << "\n";
    };
    table["TileBoard"] = [](Context& c, Args& a) {
        a.done();
        TileBoard(c.s.engine);
    };
    table["ColourStrip"] = [](Context& c, Args& a) {
        a.done();
        ColourStrip(c.s.engine);
    };
    table["LargeFontShowcase"] = [](Context& c, Args& a) {
        a.done();
        ProgramState& s = c.s;
        LargeFontShowcase(s.effects, showcaseFonts(s), [&s] { Pause(s); });
    };
}

} // namespace zk::draw
