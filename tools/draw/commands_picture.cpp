// The picture loader and the palette routines under their own names.
#include "picture/palette.h"
#include "picture/plane_copy.h"
#include "picture/vgxload.h"
#include "tools/draw/commands.h"

namespace zk::draw {

namespace {

constexpr std::uint32_t kCacheBufferBytes = 2 * 19201;

// The picture cache, created the first time a script copies the planes.
const PictureCache& pictureCache(Context& c) {
    PictureCache& cache = c.s.pictureCache;
    if (cache[0] == 0)
        for (auto& seg : cache) seg = c.s.m.basic.dimFar(kCacheBufferBytes);
    return cache;
}

void addPlain(CommandTable& table, const char* name, void (*routine)(Machine&)) {
    table[name] = [routine](Context& c, Args& a) {
        a.done();
        routine(c.s.m);
    };
}

} // namespace

void registerPictureCommands(CommandTable& table) {
    table["VGXLOAD"] = [](Context& c, Args& a) {
        const std::string name = a.str();
        const std::int16_t transition = a.i16();
        a.done();
        VGXLOAD(c.s.m, name, transition);
    };
    addPlain(table, "SetDemoPalette", SetDemoPalette);
    addPlain(table, "SetBlueRamp", SetBlueRamp);
    table["SavePalette"] = [](Context& c, Args& a) {
        a.done();
        SavePalette(c.s.m, c.s.paletteBuffer, 0);
    };
    table["RestorePalette"] = [](Context& c, Args& a) {
        a.done();
        RestorePalette(c.s.m, c.s.paletteBuffer, 0);
    };
    table["PlaneCopy"] = [](Context& c, Args& a) {
        const std::int16_t direction = a.i16();
        a.done();
        PlaneCopy(c.s.m, pictureCache(c), direction);
    };
    table["RGBColor"] = [](Context& c, Args& a) {
        const std::int16_t red = a.i16(), green = a.i16(), blue = a.i16();
        a.done();
        c.out << "RGBColor value=" << RGBColor(red, green, blue) << "\n";
    };
}

} // namespace zk::draw
