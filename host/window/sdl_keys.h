#pragma once
#include <optional>

#include "host/window/hotkeys.h"
#include "platform/bios.h"

struct SDL_KeyboardEvent;

namespace zk {

// What the keyboard interrupt would store for a key pressed in the window, if anything.
std::optional<Key> pcKeyOf(const SDL_KeyboardEvent& e);
// The key press as the hotkey filter sees it.
KeyChord chordOf(const SDL_KeyboardEvent& e);

} // namespace zk
