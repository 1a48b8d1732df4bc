// The command reference as markdown, from the tables that run the commands: the engine's
// renderer table for what each renderer's name means, the effect-font index for what each
// reads, and the console's command table for every signature.
#include <set>
#include <stdexcept>
#include <string>

#include "effects/effect_index.h"
#include "engine/renderer_table.h"
#include "engine/renderers.h"
#include "front/glyph_fit.h"
#include "tools/draw/help.h"
#include "tools/draw/renderer_words.h"

namespace zk::draw {

namespace {

// As code in a table cell, where a bar would end the cell.
std::string code(std::string_view text) {
    std::string s = "`";
    // A bar gets a backslash in front, so a|b comes out as a\|b and stays in one cell.
    for (char c : text) s += c == '|' ? std::string("\\|") : std::string(1, c);
    return s + "`";
}

// The arguments of a signature, without the name.
std::string arguments(std::string_view name, const Command& command) {
    // Relies on signature() starting with the name. What is left begins with the blank before the
    // first argument, as in " x:int16 y:int16", and substr(1) drops that blank. A command without
    // arguments gives an empty cell rather than an empty pair of backquotes.
    std::string s = signature(name, command).substr(name.size());
    return s.empty() ? "" : code(s.substr(1));
}

void renderers(std::ostream& out, const CommandTable& table) {
    out << "### Renderers\n\n"
           "A renderer's name is `ZK`, the cell it reads, then its shape, then `P` when it is\n"
           "proportional (each character's trims taken off the step, so narrow letters sit\n"
           "closer). The shapes:\n\n"
           "| Suffix | Shape |\n|---|---|\n";
    // An entry and its proportional twin have the same suffix, so each suffix is listed once, in
    // the order the table first brings it up.
    std::set<std::string> seen;
    for (const RendererEntry& entry : kRendererTable) {
        // shapeSuffix() throws for a name off the scheme, so a misnamed renderer ends the
        // reference here instead of being listed with a wrong shape.
        const std::string suffix = shapeSuffix(entry);
        if (seen.insert(suffix).second)
            out << "| " << (suffix.empty() ? "(none)" : code(suffix)) << " | "
                << shapeWords(entry.form.shape) << " |\n";
    }
    out << "| `P` (last) | proportional |\n\n";
    // One signature for each kind: every renderer of a kind takes the same arguments.
    for (const NamedRenderer& r : allRenderers()) {
        const bool font = r.withFont != nullptr;
        // These two names stand for their kinds. Both must be in the command table, because the
        // result of find() is used unchecked. The semicolon after the font sentence and the full
        // stop after the ROM one read well only if allRenderers() brings ZK8x16 before ZK8x8.
        if (r.name != (font ? "ZK8x16" : "ZK8x8")) continue;
        out << (font ? "A renderer from a font takes " : "A renderer from a ROM set takes ")
            << arguments(r.name, table.find(r.name)->second)
            << (font ? ";\n" : ".\n`col` and `row` come back holding the pen.\n\n");
    }
    out << "| Renderer | Glyphs from | Shape | Spacing |\n|---|---|---|---|\n";
    for (const RendererEntry& entry : kRendererTable)
        out << "| " << code(entry.name) << " | " << sourceWords(entry.form.source) << " | "
            << (shapeSuffix(entry).empty() ? std::string("plain") : code(shapeSuffix(entry)))
            << " | " << (entry.form.spacing == Spacing::Proportional ? "proportional" : "fixed")
            << " |\n";
    out << "\n";
}

// The rows follow allEffects(), but the paragraph above them is fixed text: it names
// ShadedLargeFont and BigTileFont by hand, so a change to what either one reads has to be made
// there as well.
void effects(std::ostream& out) {
    out << "### Effect fonts\n\n"
           "Drawn from lines, boxes, dots and circles, one glyph pixel at a time. Those that\n"
           "read a font take the current font source (`font FONT` in zelkor-draw, "
           "`FontState::current`);\n"
           "ShadedLargeFont reads the current 16x24 font (`font16`, "
           "`FontState::current16x24`),\n"
           "BigTileFont the tile font (`EffectContext::tileFont`). Each takes `message:text\n"
           "x:int16 y:int16 xstep:int16 ystep:int16`, then its own colours and scales; `x` and\n"
           "`y` come back holding the pen, and a stepping colour the colour it stopped at.\n\n"
           "| Effect font | Reads | Then |\n|---|---|---|\n";
    for (const NamedEffect& effect : allEffects()) {
        std::string then;
        for (std::string_view value : effect.valueNames()) then += std::string(value) + " ";
        // The stepping colour is named last, after the effect's own values.
        if (effect.stepping) then += "steppingClr ";
        // Takes off the blank left after the last name. pop_back() needs a string that is not
        // empty, so each effect must have at least one value or a stepping colour.
        then.pop_back();
        out << "| " << code(effect.name) << " | " << glyphsFrom(effect.reads) << " | " << code(then)
            << " |\n";
    }
    out << "\n";
}

// Lists one family's commands in table order, passing over the renderers, which have a table of
// their own. The name must not be empty, as its first letter is raised for the heading: "text
// window" becomes "Text window".
void family(std::ostream& out, const CommandTable& table, std::string_view name) {
    // toupper() is defined only for unsigned char values and EOF, hence the inner cast; the outer
    // one makes the stream print a letter and not its number.
    out << "### " << char(std::toupper(static_cast<unsigned char>(name[0]))) << name.substr(1)
        << "\n\n| Command | Arguments | What it does |\n|---|---|---|\n";
    for (const auto& [command, entry] : table)
        if (entry.family == name && !findRenderer(command))
            out << "| " << code(command) << " | " << arguments(command, entry) << " | "
                << entry.help << " |\n";
    out << "\n";
}

} // namespace

void printReference(std::ostream& out, const CommandTable& table) {
    out << "## The calls, as zelkor-draw takes them\n\n"
           "Each command is a library routine under its own name (the run-time's statements\n"
           "under their lower-case names), its arguments in the routine's order. Kinds: `int16`\n"
           "-32768 to 32767; `int32` a colour value (red + 256 x green + 65536 x blue, each\n"
           "0-63) or a line style; `text` in double quotes (`\\\\`, `\\\"`, `\\xHH`); `word` a "
           "bare word;\n"
           "`font` a `.FNT` file on the data search; `FONT OFF` a font file or `rom8x16`, then "
           "an\n"
           "offset added to its own; `[..]` may be left out. Values a routine writes back are\n"
           "printed, one line per call.\n\n";
    renderers(out, table);
    effects(out);
    // The names must equal Command::family exactly. A misspelt one gives a heading over an empty
    // table, and the commands of a family not listed here do not appear at all, unless they are
    // renderers.
    for (std::string_view name : {"statements", "engine", "picture and palette", "text window"})
        family(out, table, name);
}

} // namespace zk::draw
