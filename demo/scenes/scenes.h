#pragma once
#include <span>
#include <string_view>

namespace zk {

struct ProgramState;

// The nineteen scenes, in the order the script runs them. Each group has its own file.
void SceneLinePrint(ProgramState& s);        // 1  (with the opening preamble)
void SceneEngineText(ProgramState& s);       // 2
void SceneSpreadTitle(ProgramState& s);      // 3
void SceneTitlePage(ProgramState& s);        // 4
void SceneRendererShowcase(ProgramState& s); // 5
void SceneSpeedAndFun(ProgramState& s);      // 6
void SceneChart(ProgramState& s);            // 7
void SceneMap(ProgramState& s);              // 8
void SceneTextWindows(ProgramState& s);      // 9  (ends with the 16x24 showcase)
void SceneBigFonts(ProgramState& s);         // 10
void SceneManySizes(ProgramState& s);        // 11
void SceneStyles(ProgramState& s);           // 12
void SceneLargeLetters(ProgramState& s);     // 13
void SceneZoom(ProgramState& s);             // 14
void SceneHowToOrder(ProgramState& s);       // 15
void ScenePackageContents(ProgramState& s);  // 16
void SceneUserQuotes(ProgramState& s);       // 17
void ScenePriceAndAddress(ProgramState& s);  // 18
void SceneFinale(ProgramState& s);           // 19 (ends in the closing screen)

struct SceneEntry {
    int number;
    std::string_view name;
    void (*run)(ProgramState&);
};
std::span<const SceneEntry> sceneList();

// The chapters of a run are the nineteen scenes and the closing screen, which comes after
// the last scene or whenever ESC ends a pause.
inline constexpr int kClosingChapter = 20;
inline constexpr std::string_view kClosingChapterName = "closing screen";

} // namespace zk
