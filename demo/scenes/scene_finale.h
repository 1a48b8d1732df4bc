#pragma once

namespace zk {

struct ProgramState;

// Stars, then a ring of large characters that turns, flattens and opens out mirrored until
// a key is pressed or R has run down; returns the frames drawn.
int StarRing(ProgramState& s);

// The closing line whose colours run along it: one call per start colour 0-16, each with
// a copy of the counter; returns the calls made.
int FunLine(ProgramState& s);

} // namespace zk
