#pragma once
#include <string>
#include <string_view>

#include "tools/draw/commands.h"

namespace zk::draw {

// Sets the machine up where the demo's scenes start: fonts loaded, 640x480, ROM fonts known.
// Platform errors (a missing font) propagate.
void startSession(Context& c);

// Runs one script line. False with a message for a line the console cannot run (bad syntax,
// an unknown command, bad arguments, then the command's usage); platform errors and the end
// of the run propagate.
bool runLine(Context& c, const CommandTable& table, std::string_view line, std::string& error);

} // namespace zk::draw
