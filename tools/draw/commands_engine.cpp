#include "tools/draw/commands.h"

namespace zk::draw {

void registerEngineCommands(CommandTable& table) {
    (void)table;
}

} // namespace zk::draw
