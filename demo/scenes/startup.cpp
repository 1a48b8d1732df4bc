/*
 * Shows a notice, pauses, then loads the fonts before switching to the graphics screen.
 */
#include "demo/scenes/startup.h"

#include <array>
#include <string_view>

#include "demo/scenes/closing.h"
#include "demo/scenes/state.h"

namespace zk {

namespace {
// The length is fixed at 23, so a line added here needs a new count; with a line too few, an empty
// one is printed at the end.
constexpr std::array<std::string_view, 23> kNotice = {
    "",
    "Welcome to the ZELKOR 4.5 demo.",
    "",
    "You must have a VGA monitor to run this program as it runs",
    "in VGA 640x480 16-color graphics mode (SCREEN 12 in BASIC.)",
    "",
    "ZELKO45.ZIP contains eight .FNT files and a .VGX image file which must be",
    "present on your default directory:",
    "      CAPS.FNT",
    "      BOLD.FNT",
    "     THIN2.FNT",
    "     DELUX.FNT",
    "     BIGD2.FNT",
    "   BIGDROP.FNT",
    "   BIGTILE.FNT",
    "  BIGSERIF.FNT",
    "   LASSEN3.VGX",
    "",
    "You may hit <ESC> at most pauses to EXIT this program, or other key to continue.",
    "",
    "Thank you for trying ZELKOR.",
    "",
    "Hit any key...",
};
} // namespace

void StartUp(ProgramState& s) {
    Basic& b = s.m.basic;
    // Comes first because loadFontFiles later fills the segments allocated here.
    createBuffers(s);
    b.cls();
    for (auto line : kNotice) b.print(line);
    Pause(s);
    b.cls();
    b.print("Please wait...");
    loadFontFiles(s);
    b.screen(12);
}

} // namespace zk
