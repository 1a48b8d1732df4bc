/*
 * Ties each scene's number and name to the function that runs it, in one constant table handed out
 * as a read-only span.
 */
#include <array>

#include "demo/scenes/scenes.h"

namespace zk {

namespace {
// The numbers are written by hand and follow the row order. The --scene limit and kClosingChapter
// are separate constants, so adding a scene means changing them too.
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
} // namespace

std::span<const SceneEntry> sceneList() {
    return kScenes;
}

} // namespace zk
