#include "tools/draw/commands.h"

namespace zk::draw {

CommandTable allCommands() {
    CommandTable table;
    registerPlatformCommands(table);
    registerEngineCommands(table);
    registerPictureCommands(table);
    registerEffectsCommands(table);
    registerTextwinCommands(table);
    return table;
}

} // namespace zk::draw
