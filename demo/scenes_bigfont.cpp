/*
 * Three scenes that each hand the program state to Pause and draw nothing themselves.
 */
#include "demo/closing.h"
#include "demo/scenes.h"
#include "demo/state.h"

namespace zk {

void SceneBigFonts(ProgramState& s) {
    Pause(s);
}

void SceneManySizes(ProgramState& s) {
    Pause(s);
}

void SceneStyles(ProgramState& s) {
    Pause(s);
}

} // namespace zk
