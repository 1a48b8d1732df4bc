#include "host/window/sdl_keys.h"

#include <SDL.h>

#include <string_view>

namespace zk {

std::optional<Key> pcKeyOf(const SDL_KeyboardEvent& e) {
    const SDL_Keycode k = e.keysym.sym;
    const bool shift = (e.keysym.mod & KMOD_SHIFT) != 0;
    const bool ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
    const std::uint8_t scan = std::uint8_t(e.keysym.scancode);
    // PC scan codes for the keys that have no character of their own.
    switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key{13, 0x1C};
    case SDLK_ESCAPE:
        return Key{27, 0x01};
    case SDLK_BACKSPACE:
        return Key{8, 0x0E};
    case SDLK_TAB:
        return Key{9, 0x0F};
    case SDLK_UP:
        return Key{0, 0x48};
    case SDLK_DOWN:
        return Key{0, 0x50};
    case SDLK_LEFT:
        return Key{0, 0x4B};
    case SDLK_RIGHT:
        return Key{0, 0x4D};
    case SDLK_HOME:
        return Key{0, 0x47};
    case SDLK_END:
        return Key{0, 0x4F};
    case SDLK_PAGEUP:
        return Key{0, 0x49};
    case SDLK_PAGEDOWN:
        return Key{0, 0x51};
    case SDLK_INSERT:
        return Key{0, 0x52};
    case SDLK_DELETE:
        return Key{0, 0x53};
    default:
        break;
    }
    if (k >= SDLK_F1 && k <= SDLK_F10) return Key{0, std::uint8_t(0x3B + (k - SDLK_F1))};
    if (k == SDLK_F11) return Key{0, 0x85};
    if (k == SDLK_F12) return Key{0, 0x86};
    if (k >= SDLK_a && k <= SDLK_z) {
        char c = char('a' + (k - SDLK_a));
        if (ctrl) return Key{std::uint8_t(c - 'a' + 1), scan};
        return Key{std::uint8_t(shift ? c - 32 : c), scan};
    }
    if (k >= 32 && k < 127) {
        static constexpr std::string_view plain = "1234567890-=[];'`\\,./";
        static constexpr std::string_view shifted = "!@#$%^&*()_+{}:\"~|<>?";
        char c = char(k);
        if (shift) {
            auto pos = plain.find(c);
            if (pos != std::string_view::npos) c = shifted[pos];
        }
        return Key{std::uint8_t(c), scan};
    }
    return std::nullopt;
}

KeyChord chordOf(const SDL_KeyboardEvent& e) {
    KeyChord c;
    switch (e.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        c.key = HostKey::Enter;
        break;
    case SDLK_F5:
        c.key = HostKey::F5;
        break;
    case SDLK_PAUSE:
        c.key = HostKey::Pause;
        break;
    case SDLK_LEFT:
        c.key = HostKey::Left;
        break;
    case SDLK_RIGHT:
        c.key = HostKey::Right;
        break;
    case SDLK_HOME:
        c.key = HostKey::Home;
        break;
    case SDLK_s:
        c.key = HostKey::S;
        break;
    case SDLK_PERIOD:
        c.key = HostKey::Period;
        break;
    case SDLK_TAB:
        c.key = HostKey::Tab;
        break;
    default:
        break;
    }
    c.alt = (e.keysym.mod & KMOD_ALT) != 0;
    c.ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
    c.repeat = e.repeat != 0;
    return c;
}

} // namespace zk
