#include "demo/script.h"

#include <array>
#include <cstdio>
#include <memory>

#include "demo/closing.h"
#include "demo/options.h"
#include "demo/pace_log.h"
#include "demo/scenes.h"
#include "demo/startup.h"
#include "demo/state.h"
#include "host/fast_forward.h"

namespace zk {

namespace {
constexpr std::array<SceneEntry, 19> kScenes = {{
    {1, "line print", SceneLinePrint},
    {2, "engine text", SceneEngineText},
    {3, "spreading title", SceneSpreadTitle},
    {4, "title page", SceneTitlePage},
    {5, "renderer showcase", SceneRendererShowcase},
    {6, "speed and fun", SceneSpeedAndFun},
    {7, "chart", SceneChart},
    {8, "map", SceneMap},
    {9, "text windows", SceneTextWindows},
    {10, "16x24 fonts", SceneBigFonts},
    {11, "one routine, many sizes", SceneManySizes},
    {12, "styles", SceneStyles},
    {13, "large letters", SceneLargeLetters},
    {14, "zoom", SceneZoom},
    {15, "how to order", SceneHowToOrder},
    {16, "package contents", ScenePackageContents},
    {17, "what users say", SceneUserQuotes},
    {18, "price and address", ScenePriceAndAddress},
    {19, "finale", SceneFinale},
}};

void logScene(const ProgramState& s, const SceneEntry& scene) {
    const double seconds = double(s.m.clock.now()) / 1e9;
    std::fprintf(stderr, "scene %2d  %-24s at %9.3f s\n", scene.number,
                 std::string(scene.name).c_str(), seconds);
}
} // namespace

std::span<const SceneEntry> sceneList() {
    return kScenes;
}

void RunDemo(ProgramState& s, const DemoOptions& options) {
    // Scenes before the first one shown run unseen at full speed, Enter at every wait.
    auto skipping = options.scene > 1 ? std::make_unique<FastForward>(s.m) : nullptr;
    StartUp(s);
    std::unique_ptr<PaceLog> pace;
    for (const SceneEntry& scene : kScenes) {
        if (skipping && scene.number >= options.scene) skipping.reset();
        if (options.log && !skipping && !pace) pace = std::make_unique<PaceLog>(s.m);
        if (options.log && !skipping) logScene(s, scene);
        scene.run(s);
    }
    ClosingScreen(s);
}

} // namespace zk
