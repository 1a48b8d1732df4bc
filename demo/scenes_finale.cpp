/*
 * A single scene that does no more than call Pause.
 */
#include "demo/closing.h"
#include "demo/scenes.h"
#include "demo/state.h"

namespace zk {

void SceneFinale(ProgramState& s) {
    Pause(s);
}

} // namespace zk
