#pragma once

namespace zk {

struct ProgramState;

// The program's start: buffers, the notice screen and its pause, the font files, and the
// switch to 640x480 with 16 colours.
void StartUp(ProgramState& s);

} // namespace zk
