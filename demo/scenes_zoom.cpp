/*
 * Two scenes that consist of one Pause call each.
 */
#include "demo/closing.h"
#include "demo/scenes.h"
#include "demo/state.h"

namespace zk {

void SceneLargeLetters(ProgramState& s) {
    Pause(s);
}

void SceneZoom(ProgramState& s) {
    Pause(s);
}

} // namespace zk
