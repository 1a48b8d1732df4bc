/*
 * Four scenes with the same body: each passes the program state to Pause and returns when that
 * call does.
 */
#include "demo/closing.h"
#include "demo/scenes.h"
#include "demo/state.h"

namespace zk {

void SceneHowToOrder(ProgramState& s) {
    Pause(s);
}

void ScenePackageContents(ProgramState& s) {
    Pause(s);
}

void SceneUserQuotes(ProgramState& s) {
    Pause(s);
}

void ScenePriceAndAddress(ProgramState& s) {
    Pause(s);
}

} // namespace zk
