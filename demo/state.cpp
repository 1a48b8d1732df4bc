/*
 * Allocates the palette and font buffers and loads each font image into its own; createBuffers has
 * to run first.
 */
#include "demo/state.h"

#include <string>

namespace zk {

void createBuffers(ProgramState& s) {
    s.paletteBuffer = s.m.basic.dimFar(25 * 2);
    // Indexes 0 to 3 get 4098 bytes each, 4 to 7 the larger 12802.
    for (std::size_t i = 0; i < s.fontBuffer.size(); ++i)
        s.fontBuffer[i] = s.m.basic.dimFar(isLargeFont(FontFile(i)) ? kFont16x24BufferBytes
                                                                    : kFont8x16BufferBytes);
    s.effects.tileFont = s.font(FontFile::BigTile);
}

void loadFontFiles(ProgramState& s) {
    for (std::size_t i = 0; i < s.fontBuffer.size(); ++i) {
        s.m.basic.defSeg(s.fontBuffer[i]);
        s.m.basic.bload(std::string(kFontFileNames[i]), 0);
    }
    s.m.basic.defSeg();
}

} // namespace zk
