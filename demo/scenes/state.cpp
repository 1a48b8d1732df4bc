/*
 * Allocates the program's far buffers, loads the font images into them and hands out their
 * segments; createBuffers must run before the other two functions.
 */
#include "demo/scenes/state.h"

#include <string>

namespace zk {

void createBuffers(ProgramState& s) {
    s.paletteBuffer = s.m.basic.dimFar(25 * 2);
    for (std::size_t i = 0; i < s.fontBuffer.size(); ++i)
        s.fontBuffer[i] = s.m.basic.dimFar(isLargeFont(FontFile(i)) ? kFont16x24BufferBytes
                                                                    : kFont8x16BufferBytes);
    // Read after the loop, as the entry is still 0 before it.
    s.effects.tileFont = s.font(FontFile::BigTile);
}

void loadFontFiles(ProgramState& s) {
    for (std::size_t i = 0; i < s.fontBuffer.size(); ++i) {
        // BLOAD writes to offset 0 of the segment chosen here; the call without an argument after
        // the loop goes back to BASIC's default segment.
        s.m.basic.defSeg(s.fontBuffer[i]);
        s.m.basic.bload(std::string(kFontFileNames[i]), 0);
    }
    s.m.basic.defSeg();
}

ShowcaseFonts showcaseFonts(const ProgramState& s) {
    ShowcaseFonts f;
    f.thin2 = s.font(FontFile::Thin2);
    f.bold = s.font(FontFile::Bold);
    f.caps = s.font(FontFile::Caps);
    f.delux = s.font(FontFile::Delux);
    f.bigDrop = s.font(FontFile::BigDrop);
    f.bigSerif = s.font(FontFile::BigSerif);
    f.bigTile = s.font(FontFile::BigTile);
    return f;
}

} // namespace zk
