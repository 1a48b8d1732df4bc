/*
 * Two scenes that pause and draw nothing of their own.
 */
#include "demo/closing.h"
#include "demo/scenes.h"
#include "demo/state.h"

namespace zk {

void SceneLinePrint(ProgramState& s) {
    Pause(s);
}

void SceneEngineText(ProgramState& s) {
    Pause(s);
}

} // namespace zk
