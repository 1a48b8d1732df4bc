#include "tools/draw/commands.h"

namespace zk::draw {

void registerEffectsCommands(CommandTable& table) {
    (void)table;
}

} // namespace zk::draw
