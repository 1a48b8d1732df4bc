/*
 * Three scenes, each of them one call to Pause with the program state.
 */
#include "demo/closing.h"
#include "demo/scenes.h"
#include "demo/state.h"

namespace zk {

void SceneChart(ProgramState& s) {
    Pause(s);
}

void SceneMap(ProgramState& s) {
    Pause(s);
}

void SceneTextWindows(ProgramState& s) {
    Pause(s);
}

} // namespace zk
