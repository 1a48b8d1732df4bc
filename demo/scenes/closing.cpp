/*
 * Holds the key waits that end scenes and the farewell that ends the run. Each wait flushes the
 * keyboard first, so that a key typed during the drawing does not cut it short.
 */
#include "demo/scenes/closing.h"

#include <string>

#include "demo/scenes/scenes.h"
#include "demo/scenes/state.h"
#include "engine/helpers.h"

namespace zk {

namespace {
std::string waitForKey(ProgramState& s) {
    return s.m.basic.waitKey();
}
} // namespace

void Pause(ProgramState& s) {
    FlushKeys(s.engine);
    // ESC is character 1B hex; ClosingScreen does not return, so the scene that paused is not
    // resumed.
    if (waitForKey(s) == "\x1b") ClosingScreen(s);
}

void ClosingScreen(ProgramState& s) {
    Basic& b = s.m.basic;
    s.m.beginChapter(kClosingChapter, kClosingChapterName);
    FlushKeys(s.engine);
    s.m.host().setStatus("press any key to end");
    waitForKey(s);
    b.cls();
    b.paletteReset();
    b.screen(0);
    b.print("");
    b.color(12);
    b.print("Thank you for trying the ZELKOR 4.5 demo...");
    b.print("");
    b.color(6);
    b.print("   ZELKOR Order Desk");
    b.print("   Brackwood Software");
    b.print("   1450 Larkspur Lane, Suite 4");
    b.print("   Millbrook, OR 97999");
    b.print("   Telephone (503) 555-0142");
    b.print("");
    b.color(7);
    b.end();
}

// The key is read after the step, so at least one step runs and a slow step delays the reaction.
void animateUntilKey(ProgramState& s, const std::function<void()>& step) {
    FlushKeys(s.engine);
    do {
        step();
    } while (s.m.basic.inkey().empty());
}

} // namespace zk
