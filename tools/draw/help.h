#pragma once
#include <ostream>
#include <string_view>

#include "tools/draw/commands.h"

namespace zk::draw {

// Every command of the table with its arguments and kinds, after the usage.
void printHelp(std::ostream& out, const CommandTable& table);
// One command; false when there is no such command.
bool printCommandHelp(std::ostream& out, const CommandTable& table, std::string_view name);

} // namespace zk::draw
