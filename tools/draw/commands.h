#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo/state.h"
#include "engine/font_source.h"
#include "tools/draw/script.h"

namespace zk::draw {

// A line the console cannot run: reported with its line number, exit status 2.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What every command can reach: the demo's program-wide state on a machine in mode 12.
struct Context {
    ProgramState& s;
    std::ostream& out;
    std::int16_t romSeg16 = 0, romOff16 = 0; // the ROM 8x16 set, as GetRomFonts gave it
    std::filesystem::path shotDir;           // where `shot NAME` writes: --shots, or beside --out
};

// The arguments of one command, taken in order; each getter checks range and kind.
class Args {
  public:
    Args(std::string name, std::vector<Token> tokens)
        : name_(std::move(name)), t_(std::move(tokens)) {}
    const std::string& command() const { return name_; }
    bool more() const { return i_ < t_.size(); }
    bool nextIsWord(const std::string& w) const {
        return more() && t_[i_].kind == Token::Kind::Word && t_[i_].text == w;
    }
    std::int16_t i16();
    std::int32_t i32();
    std::string str();
    std::string word();
    // `FONT OFF`: a font file name or rom8x16, then an offset added to the source's own.
    FontSource source(const Context& c);
    // A font file name alone: its buffer's segment.
    std::int16_t fontSegment(const Context& c);
    void done() const;

  private:
    const Token& take(const char* what);
    std::string name_;
    std::vector<Token> t_;
    std::size_t i_ = 0;
};

using Command = std::function<void(Context&, Args&)>;
using CommandTable = std::map<std::string, Command, std::less<>>;

// Each subsystem adds its own commands.
void registerPlatformCommands(CommandTable& table);
void registerEngineCommands(CommandTable& table);
void registerPictureCommands(CommandTable& table);
void registerEffectsCommands(CommandTable& table);
void registerTextwinCommands(CommandTable& table);

} // namespace zk::draw
