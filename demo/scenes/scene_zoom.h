#pragma once
#include <cstdint>
#include <string_view>

namespace zk {

struct ProgramState;

// Where zoom step i puts its word and how far apart its letters stand.
struct ZoomStep {
    std::int16_t x = 0;
    std::int16_t pitch = 0;
};
ZoomStep zoomStep(int i);

// The running-colour line under the large letters.
inline constexpr std::string_view kEndless = "ENDLESS POSSILITIES!";
// One pass of that line's loop over `text`. The font routine moves the loop's own counter,
// so the number of calls (returned) follows from the text's glyphs in the ROM 8x8 set.
int RunningColourPass(ProgramState& s, std::string_view text);

} // namespace zk
