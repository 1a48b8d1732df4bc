// The window host keeps its hotkeys (full screen, screenshot, pause, moving in time); the
// program gets the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/common/screenshot_name.h"
#include "host/window/hotkeys.h"

namespace zk {
namespace {

TEST(Hotkeys, OnlyTheHostsChordsAreTakenAndHeldOnesActOnce) {
    struct Case {
        KeyChord chord;
        bool paused;
        Hotkey expected;
    };
    using enum HostKey;
    const Case cases[] = {
        {{Enter, true, false, false}, false, Hotkey::ToggleFullscreen},
        {{Enter, false, false, false}, false, Hotkey::None}, // plain Enter is the demo's
        {{Enter, true, true, false}, false, Hotkey::None},
        {{Enter, true, false, true}, false, Hotkey::Ignore}, // held: no flicker, no Enter
        {{F5, false, true, false}, false, Hotkey::Screenshot},
        {{F5, false, false, false}, false, Hotkey::None}, // F5 alone is a demo key
        {{F5, true, true, false}, false, Hotkey::None},
        {{Pause, false, false, false}, false, Hotkey::TogglePause},
        {{Pause, true, false, false}, false, Hotkey::TogglePause},
        {{Pause, false, true, false}, false, Hotkey::None}, // Ctrl+Pause is Break
        {{Pause, false, false, false}, true, Hotkey::TogglePause},
        {{Other, false, false, false}, true, Hotkey::Ignore}, // paused: the demo gets nothing
        {{Enter, true, false, false}, true, Hotkey::ToggleFullscreen},
        {{F5, false, true, false}, true, Hotkey::Screenshot},
        {{Other, true, true, true}, false, Hotkey::None},
        // Moving in time: Ctrl for chapters, Alt for 5 s; a plain arrow is the demo's.
        {{Left, false, true, false}, false, Hotkey::PreviousChapter},
        {{Right, false, true, false}, true, Hotkey::NextChapter},
        {{Left, true, false, false}, false, Hotkey::Back},
        {{Right, true, false, false}, false, Hotkey::Forward},
        {{Right, true, false, true}, false, Hotkey::Ignore},
        {{Left, false, false, false}, false, Hotkey::None},
        {{Left, true, true, false}, false, Hotkey::None},
        {{Home, false, true, false}, false, Hotkey::Restart},
        {{Home, false, false, false}, false, Hotkey::None},
        {{S, false, true, false}, false, Hotkey::SaveJournal},
        {{S, false, false, false}, false, Hotkey::None},
        {{Period, false, false, false}, true, Hotkey::StepFrame},
        {{Period, false, false, false}, false, Hotkey::None}, // running: the demo's key
        {{Tab, false, false, false}, false, Hotkey::Faster},
        {{Tab, false, false, true}, false, Hotkey::Ignore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hotkeyFor(c.chord, c.paused), c.expected)
            << int(c.chord.key) << " alt=" << c.chord.alt << " ctrl=" << c.chord.ctrl
            << " repeat=" << c.chord.repeat << " paused=" << c.paused;
}

TEST(ScreenshotName, NumbersOnFromTheHighestInTheDirectory) {
    const auto dir = std::filesystem::path(ZK_BINARY_DIR) / "screenshot-name-test";
    std::filesystem::remove_all(dir);
    EXPECT_EQ(nextScreenshotPath(dir), dir / "zelkor-000.png"); // no directory yet
    std::filesystem::create_directories(dir);
    EXPECT_EQ(nextScreenshotPath(dir), dir / "zelkor-000.png");
    for (const char* name : {"zelkor-000.png", "zelkor-041.png", "zelkor-7.png", "zelkor-x.png",
                             "zelkor-999.txt", "other-500.png"})
        std::ofstream(dir / name) << "x";
    EXPECT_EQ(nextScreenshotPath(dir), dir / "zelkor-042.png");
    std::ofstream(dir / "zelkor-1000.png") << "x";
    EXPECT_EQ(nextScreenshotPath(dir), dir / "zelkor-1001.png");
    // Journals are numbered the same way, on their own.
    EXPECT_EQ(nextScreenshotPath(dir, ".keys"), dir / "zelkor-000.keys");
    std::ofstream(dir / "zelkor-003.keys") << "x";
    EXPECT_EQ(nextScreenshotPath(dir, ".keys"), dir / "zelkor-004.keys");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace zk
