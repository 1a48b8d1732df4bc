#include "host/window/hotkeys.h"

namespace zk {

namespace {
Hotkey actionOf(KeyChord c) {
    if (c.key == HostKey::Enter && c.alt && !c.ctrl) return Hotkey::ToggleFullscreen;
    if (c.key == HostKey::F5 && c.ctrl && !c.alt) return Hotkey::Screenshot;
    // Ctrl+Pause is Break on a PC keyboard, not Pause.
    if (c.key == HostKey::Pause && !c.ctrl) return Hotkey::TogglePause;
    return Hotkey::None;
}
} // namespace

Hotkey hotkeyFor(KeyChord chord, bool paused) {
    const Hotkey action = actionOf(chord);
    if (action != Hotkey::None) return chord.repeat ? Hotkey::Ignore : action;
    return paused ? Hotkey::Ignore : Hotkey::None;
}

} // namespace zk
