#pragma once

namespace zk {

// The keys a window host keeps for itself, named independently of any toolkit.
enum class HostKey { Enter, F5, Pause, Left, Right, Home, S, Period, Tab, Other };

struct KeyChord {
    HostKey key = HostKey::Other;
    bool alt = false;
    bool ctrl = false;
    bool repeat = false; // the key is held and auto-repeating
};

enum class Hotkey {
    None,   // the program gets the key
    Ignore, // nobody gets it
    ToggleFullscreen,
    Screenshot,
    TogglePause,
    PreviousChapter,
    NextChapter,
    Back,    // 5 s
    Forward, // 5 s
    Restart,
    SaveJournal,
    StepFrame, // while paused
    Faster,    // while held
};

// Decides whether a key press is the host's or the program's. While paused the program
// gets nothing; a held hotkey acts once.
Hotkey hotkeyFor(KeyChord chord, bool paused);

} // namespace zk
