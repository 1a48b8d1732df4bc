#pragma once
#include <ostream>
#include <string_view>

#include "tools/draw/commands.h"

namespace zk::draw {

// The options and the argument kinds.
std::string_view usage();
// Every command of the table with its arguments and kinds, after the usage.
void printHelp(std::ostream& out, const CommandTable& table);
// One command; false when there is no such command.
bool printCommandHelp(std::ostream& out, const CommandTable& table, std::string_view name);
// The commands as markdown, family by family: the generated part of docs/library.md.
void printReference(std::ostream& out, const CommandTable& table);

} // namespace zk::draw
