/*
 * Two scenes whose whole work is a call to Pause.
 */
#include "demo/closing.h"
#include "demo/scenes.h"
#include "demo/state.h"

namespace zk {

void SceneRendererShowcase(ProgramState& s) {
    Pause(s);
}

void SceneSpeedAndFun(ProgramState& s) {
    Pause(s);
}

} // namespace zk
