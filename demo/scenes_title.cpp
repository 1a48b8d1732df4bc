/*
 * Two scenes that only pause, without drawing or changing fonts.
 */
#include "demo/closing.h"
#include "demo/scenes.h"
#include "demo/state.h"

namespace zk {

void SceneSpreadTitle(ProgramState& s) {
    Pause(s);
}

void SceneTitlePage(ProgramState& s) {
    Pause(s);
}

} // namespace zk
