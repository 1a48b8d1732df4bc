#include "tools/draw/commands.h"

namespace zk::draw {

void registerTextwinCommands(CommandTable& table) {
    (void)table;
}

} // namespace zk::draw
