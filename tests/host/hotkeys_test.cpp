// The window host keeps its hotkeys (full screen, screenshot, pause, moving in time); the
// program gets the rest.
#include <gtest/gtest.h>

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

} // namespace
} // namespace zk
