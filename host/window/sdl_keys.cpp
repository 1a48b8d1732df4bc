#include "host/window/sdl_keys.h"

#include <SDL.h>

#include <string_view>

#include "host/common/keymap.h"

namespace zk {

namespace {
// The character a key types by the layout SDL reports, Shift applied as on a US keyboard; 0
// for none.
std::uint32_t typedCharacter(const SDL_Keysym& k) {
    if (k.sym < 32 || k.sym >= 127) return 0;
    const char c = char(k.sym);
    if (!(k.mod & KMOD_SHIFT)) return std::uint8_t(c);
    if (c >= 'a' && c <= 'z') return std::uint8_t(c - 32);
    static constexpr std::string_view plain = "1234567890-=[];'`\\,./";
    static constexpr std::string_view shifted = "!@#$%^&*()_+{}:\"~|<>?";
    const auto pos = plain.find(c);
    return std::uint8_t(pos == std::string_view::npos ? c : shifted[pos]);
}
} // namespace

std::optional<Key> pcKeyOf(const SDL_KeyboardEvent& e) {
    const PcKey* key = pcKeyByUsage(e.keysym.scancode);
    if (!key) return std::nullopt;
    return pcKeyPress(*key, typedCharacter(e.keysym), (e.keysym.mod & KMOD_CTRL) != 0);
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
