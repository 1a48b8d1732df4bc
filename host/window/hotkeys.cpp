#include "host/window/hotkeys.h"

namespace zk {

namespace {
Hotkey actionOf(KeyChord c, bool paused) {
    const bool ctrl = c.ctrl && !c.alt, alt = c.alt && !c.ctrl, plain = !c.ctrl && !c.alt;
    switch (c.key) {
    case HostKey::Enter:
        return alt ? Hotkey::ToggleFullscreen : Hotkey::None;
    case HostKey::F5:
        return ctrl ? Hotkey::Screenshot : Hotkey::None;
    case HostKey::Pause: // Ctrl+Pause is Break on a PC keyboard, not Pause
        return c.ctrl ? Hotkey::None : Hotkey::TogglePause;
    case HostKey::Left:
        return ctrl ? Hotkey::PreviousChapter : alt ? Hotkey::Back : Hotkey::None;
    case HostKey::Right:
        return ctrl ? Hotkey::NextChapter : alt ? Hotkey::Forward : Hotkey::None;
    case HostKey::Home:
        return ctrl ? Hotkey::Restart : Hotkey::None;
    case HostKey::S:
        return ctrl ? Hotkey::SaveJournal : Hotkey::None;
    case HostKey::Period:
        return plain && paused ? Hotkey::StepFrame : Hotkey::None;
    case HostKey::Tab:
        return plain ? Hotkey::Faster : Hotkey::None;
    case HostKey::Other:
        break;
    }
    return Hotkey::None;
}
} // namespace

Hotkey hotkeyFor(KeyChord chord, bool paused) {
    const Hotkey action = actionOf(chord, paused);
    if (action != Hotkey::None) return chord.repeat ? Hotkey::Ignore : action;
    return paused ? Hotkey::Ignore : Hotkey::None;
}

} // namespace zk
