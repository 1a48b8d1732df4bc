#pragma once

namespace zk {

struct ProgramState;
struct DemoOptions;

// The demo script: start-up, the nineteen scenes in order, the closing screen.
[[noreturn]] void RunDemo(ProgramState& s, const DemoOptions& options);

} // namespace zk
