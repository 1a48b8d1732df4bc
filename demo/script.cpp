/*
 * Runs start-up, the scenes in list order and the closing screen, with optional fast-forward and
 * logging.
 */
#include "demo/script.h"

#include <cstdio>
#include <memory>

#include "demo/options.h"
#include "demo/pace_log.h"
#include "demo/scenes/closing.h"
#include "demo/scenes/scenes.h"
#include "demo/scenes/startup.h"
#include "demo/scenes/state.h"
#include "host/common/fast_forward.h"

namespace zk {

namespace {

void logScene(const ProgramState& s, const SceneEntry& scene) {
    const double seconds = double(s.m.clock.now()) / 1e9;
    std::fprintf(stderr, "scene %2d  %-24s at %9.3f s\n", scene.number,
                 std::string(scene.name).c_str(), seconds);
}
} // namespace

void RunDemo(ProgramState& s, const DemoOptions& options) {
    // Scenes before the first one shown run unseen at full speed, Enter at every wait.
    auto skipping = options.scene > 1 ? std::make_unique<FastForward>(s.m) : nullptr;
    // Start-up is fast-forwarded too when a scene after the first is asked for.
    StartUp(s);
    std::unique_ptr<PaceLog> pace;
    for (const SceneEntry& scene : sceneList()) {
        // The fast-forward is dropped before the logs are looked at, so with scene 5 asked for,
        // scenes 1 to 4 run unlogged. The pace log is made once, at the first scene shown.
        if (skipping && scene.number >= options.scene) skipping.reset();
        if (options.log && !skipping && !pace) pace = std::make_unique<PaceLog>(s.m);
        if (options.log && !skipping) logScene(s, scene);
        s.m.beginChapter(scene.number, scene.name);
        scene.run(s);
    }
    // Must not return, since RunDemo is declared noreturn.
    ClosingScreen(s);
}

} // namespace zk
