/*
 * Holds the usage text and prints the command help from a CommandTable. The options and argument
 * kinds are fixed text in kUsage, while each command's lines come from its table entry, so a
 * command added to the table shows up here by itself. printHelp() writes the usage and then the
 * table in its own order; printCommandHelp() writes one entry in the same layout, followed by its
 * longer text if it has one.
 */
#include "tools/draw/help.h"

namespace zk::draw {

namespace {

// The text is also read by the program: on an unknown option, run() in main.cpp passes it through
// optionsIn() into didYouMean(), so a change of wording here can change that message too.
const char* kUsage =
    "Usage: zelkor-draw [--data DIR] [--keys SCRIPT] [--shots DIR] [-o FILE.png] SCRIPT_FILE\n"
    "       zelkor-draw --help [COMMAND | markdown]    zelkor-draw --version\n"
    "Runs one library call per line on a machine set up as the demo's scenes find it (its\n"
    "eight fonts loaded, 640x480 with 16 colours, ROM fonts known) and writes the screen to\n"
    "FILE.png. Lines hold a command and its arguments, blank-separated; '#' starts a comment.\n"
    "Command names and keywords match without regard to case.\n"
    "\n"
    "  --data DIR     look for font and picture files in DIR first, then in the current\n"
    "                 directory, beside the program and in the installed data\n"
    "  --keys SCRIPT  keys for the key waits, as for zelkor-demo (enter,wait:500,esc,...);\n"
    "                 without it every key wait takes Enter at once, and a TextBox stays\n"
    "                 on the screen as it stood at its key wait (see --help TextBox)\n"
    "  --shots DIR    the screen right before each scripted key as DIR/NNN.png\n"
    "  -o, --out FILE the final screen (default out.png)\n"
    "  --help markdown\n"
    "                 the commands as markdown, as the reference docs/library.md lists them\n"
    "\n"
    "Argument kinds: int16 -32768..32767; int32 a colour value (red + 256 x green + 65536 x\n"
    "blue, each 0-63) or a line style; text in double quotes with \\\\, \\\" and \\xHH; word a\n"
    "bare word; font a .FNT file on the data search (loaded when first named); FONT OFF a\n"
    "font or rom8x16, then an offset added to its own; [..] may be left out.\n";

void printOne(std::ostream& out, const std::string& name, const Command& command) {
    out << "  " << signature(name, command) << "\n      " << command.help << "\n";
}

} // namespace

std::string_view usage() {
    return kUsage;
}

void printHelp(std::ostream& out, const CommandTable& table) {
    out << kUsage << "\nCommands:\n";
    for (const auto& [name, command] : table) printOne(out, name, command);
}

bool printCommandHelp(std::ostream& out, const CommandTable& table, std::string_view name) {
    auto it = table.find(name);
    // Nothing has been written yet at this point, so the caller can report the unknown name as an
    // error by itself.
    if (it == table.end()) return false;
    printOne(out, it->first, it->second);
    if (!it->second.more.empty()) out << "\n" << it->second.more << "\n";
    return true;
}

} // namespace zk::draw
