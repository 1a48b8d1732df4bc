#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "demo/scenes/state.h"
#include "engine/font_source.h"
#include "host/common/names.h"
#include "tools/draw/script.h"

namespace zk::draw {

class FontFiles;
class KeyWaitSnapshot;

// A line the console cannot run: reported with its line number and the command's expected
// arguments, exit status 2.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What every command can reach: the demo's program-wide state on a machine in mode 12.
struct Context {
    ProgramState& s;
    std::ostream& out;
    FontFiles& fonts;
    KeyWaitSnapshot* snapshot = nullptr;     // set when there is no key script
    std::int16_t romSeg16 = 0, romOff16 = 0; // the ROM 8x16 set, as GetRomFonts gave it
    std::filesystem::path shotDir;           // where `shot NAME` writes: --shots, or beside --out
    std::string where;                       // "script:line", for warnings
};

// The kinds of argument. The same signature parses a line and is printed by --help.
enum class Kind {
    Int16,   // -32768..32767
    Int32,   // a colour value or line style
    Text,    // a string in double quotes
    Word,    // a bare word
    Keyword, // one of the words the parameter's name lists, "b|bf"
    Font,    // a font file name: a .FNT file on the data search
    Source,  // a font file name or rom8x16, then an offset (its parameter is named "FONT OFF")
};

struct Param {
    std::string_view name;
    Kind kind;
    bool optional = false;
};

class Args;
using Run = std::function<void(Context&, Args&)>;

struct Command {
    std::vector<Param> params;
    std::string help; // one line; --help COMMAND adds `more`
    Run run;
    std::string more = {};
    std::string_view family = {}; // "statements", "renderers"...: set by allCommands()
};

// Looked up without regard to case, as the run-time's own statements are.
using CommandTable = std::map<std::string, Command, NameLess>;

inline void add(CommandTable& table, std::string name, std::vector<Param> params, std::string help,
                Run run, std::string more = {}) {
    table[std::move(name)] = {std::move(params), std::move(help), std::move(run), std::move(more)};
}

// Every command's name, for a correction of a misspelt one.
std::vector<std::string_view> commandNames(const CommandTable& table);

// "ZK8x16P FONT OFF message:text col:int16 ..."
std::string signature(std::string_view name, const Command& command);

// The arguments of one command, checked against its signature before it runs, then taken
// in order; each getter checks range.
class Args {
  public:
    Args(const Command& command, std::vector<Token> tokens);
    bool more() const { return i_ < t_.size(); }
    bool nextIsWord(const std::string& w) const {
        return more() && t_[i_].kind == Token::Kind::Word && sameName(t_[i_].text, w);
    }
    std::int16_t i16();
    std::int32_t i32();
    std::string str();
    std::string word();
    // `FONT OFF`: a font file name or rom8x16, then an offset added to the source's own.
    FontSource source(Context& c);
    // A font file name alone: its buffer's segment.
    std::int16_t fontSegment(Context& c);
    void done() const;

  private:
    const Token& take(const char* what);
    std::vector<Token> t_;
    std::size_t i_ = 0;
};

// A font file name or rom8x16, and an offset added to that source's own.
FontSource resolveSource(Context& c, const std::string& font, std::int16_t off);

// Each subsystem adds its own commands; allCommands() gathers them and names each family.
void registerPlatformCommands(CommandTable& table);
void registerEngineCommands(CommandTable& table);
void registerPictureCommands(CommandTable& table);
void registerEffectsCommands(CommandTable& table);
void registerTextwinCommands(CommandTable& table);
CommandTable allCommands();

} // namespace zk::draw
