/*
 * Prepares the program state for a script and runs its lines one at a time. startSession fills the
 * state reached through the Context; runLine splits a line into tokens, looks the first one up in
 * the command table and gives the rest to that command along with the same Context.
 */
#include "tools/draw/session.h"

#include <vector>

#include "engine/renderers.h"
#include "platform/printable.h"

namespace zk::draw {

void startSession(Context& c) {
    ProgramState& state = c.s;
    createBuffers(state);
    loadFontFiles(state);
    state.m.basic.screen(12);
    FontState& f = state.fonts;
    GetRomFonts(state.engine, f.rom14.seg, f.rom14.off, f.current.seg, f.current.off);
    f.saved16 = f.current;
    c.romSeg16 = f.current.seg;
    c.romOff16 = f.current.off;
}

bool runLine(Context& c, const CommandTable& table, std::string_view line, std::string& error) {
    std::vector<Token> tokens;
    if (!tokenize(line, tokens, error)) return false;
    if (tokens.empty()) return true;
    // Copied out, because the token is erased below while the usage message still needs the name.
    const std::string name = tokens.front().text;
    const auto it = table.find(name);
    if (tokens.front().kind != Token::Kind::Word || it == table.end()) {
        error = "unknown command " + printable(name) + didYouMean(name, commandNames(table));
        return false;
    }
    tokens.erase(tokens.begin());
    try {
        Args args(it->second, std::move(tokens));
        it->second.run(c, args);
    } catch (const BadLine& bad) {
        error = printable(name);
        error += ": ";
        error += bad.what();
        error += "\n  usage: ";
        error += signature(name, it->second);
        return false;
    }
    return true;
}

} // namespace zk::draw
