/*
 * Declares the font commands, which consume command-line arguments and return an exit code.
 */
#pragma once
#include "cli/args.h"

namespace zk::font {

int buildCommand(cli::Args& args);
int sheetCommand(cli::Args& args);
int exportCommand(cli::Args& args);

} // namespace zk::font
