#include "tools/draw/commands.h"

namespace zk::draw {

void registerPictureCommands(CommandTable& table) {
    (void)table;
}

} // namespace zk::draw
