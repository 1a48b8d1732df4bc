// The picture loader and the palette routines under their own names.
#include <fstream>
#include <iostream>

#include "picture/palette.h"
#include "picture/plane_copy.h"
#include "picture/vgxload.h"
#include "platform/printable.h"
#include "tools/draw/commands.h"

namespace zk::draw {

namespace {

using enum Kind;

constexpr std::uint32_t kCacheBufferBytes = 2 * 19201;

// The picture cache, created the first time a script copies the planes.
const PictureCache& pictureCache(Context& c) {
    // A zero first segment means nothing is allocated yet. All the buffers are made together, so
    // testing one is enough. The cache lives in the program state, so a later PlaneCopy finds the
    // planes an earlier one kept; new buffers on each call would lose them.
    PictureCache& cache = c.s.pictureCache;
    if (cache[0] == 0)
        for (auto& seg : cache) seg = c.s.m.basic.dimFar(kCacheBufferBytes);
    return cache;
}

// For routines that need nothing but the machine. The function pointer is captured by value, so
// the command does not depend on this call's arguments.
void addPlain(CommandTable& table, const char* name, const char* help, void (*routine)(Machine&)) {
    add(table, name, {}, help, [routine](Context& c, Args& a) {
        a.done();
        routine(c.s.m);
    });
}

// The routine stays silent about a missing picture, as it always was; the console says so.
void warnIfUnopenable(Context& c, const std::string& file) {
    // Finding the name is not enough: the file is also opened, so one that exists but cannot be
    // read is reported too. This only warns, on the error stream and not in c.out, and the caller
    // goes on to run VGXLOAD.
    const auto path = c.s.m.dos.find(file);
    if (path && std::ifstream(*path, std::ios::binary)) return;
    std::cerr << c.where << ": warning: VGXLOAD: cannot open " << printable(file) << " (looked in";
    for (const auto& dir : c.s.m.dos.dataDirs()) std::cerr << " " << printable(dir.string());
    std::cerr << ")\n";
}

} // namespace

void registerPictureCommands(CommandTable& table) {
    add(table, "VGXLOAD", {{"name", Text}, {"transition", Int16}},
        "shows NAME.VGX (0 over the screen, 1 blank first, 2 blank and fade in, 3 fade out, "
        "4 out and in)",
        [](Context& c, Args& a) {
            const std::string name = a.str();
            const std::int16_t transition = a.i16();
            a.done();
            // The extension is added for this check alone; VGXLOAD gets the bare name.
            warnIfUnopenable(c, name + ".vgx");
            VGXLOAD(c.s.m, name, transition);
        });
    addPlain(table, "SetDemoPalette", "the demo's 16 colours", SetDemoPalette);
    addPlain(table, "SetBlueRamp", "colours 0-15 as a ramp of blues", SetBlueRamp);
    add(table, "SavePalette", {}, "keeps the 16 colours", [](Context& c, Args& a) {
        a.done();
        // RestorePalette reads this same buffer, so a second save replaces the first: one palette
        // is kept, not a stack.
        SavePalette(c.s.m, c.s.paletteBuffer, 0);
    });
    add(table, "RestorePalette", {}, "puts the kept colours back", [](Context& c, Args& a) {
        a.done();
        RestorePalette(c.s.m, c.s.paletteBuffer, 0);
    });
    add(table, "PlaneCopy", {{"direction", Int16}},
        "non-zero keeps the screen's planes in memory, 0 puts them back", [](Context& c, Args& a) {
            const std::int16_t direction = a.i16();
            a.done();
            // Either direction creates the cache if need be, even a 0 given before anything was
            // kept.
            PlaneCopy(c.s.m, pictureCache(c), direction);
        });
    add(table, "RGBColor", {{"red", Int16}, {"green", Int16}, {"blue", Int16}},
        "prints the colour value of components 0-63", [](Context& c, Args& a) {
            // Components are held to 16 bits here, not to 0-63. The command only prints its result
            // and changes no colour.
            const std::int16_t red = a.i16(), green = a.i16(), blue = a.i16();
            a.done();
            c.out << "RGBColor value=" << RGBColor(red, green, blue) << "\n";
        });
}

} // namespace zk::draw
