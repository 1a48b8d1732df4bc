#pragma once
#include <functional>

namespace zk {

struct ProgramState;

// The wait that ends a static scene; ESC leads to the closing screen.
void Pause(ProgramState& s);
// Waits for a last key, returns to text mode, prints the farewell text and ends the run.
[[noreturn]] void ClosingScreen(ProgramState& s);
// A key-ended animation: FlushKeys once, then `step` until a key read returns a key, which
// is discarded. ESC is not special here.
void animateUntilKey(ProgramState& s, const std::function<void()>& step);

} // namespace zk
