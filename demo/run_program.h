#pragma once

namespace zk {

class Machine;
struct DemoOptions;

// Runs the demo on a machine whose host is in place, the same for every host: a platform
// error is shown as the run-time shows it, then the host finishes. Returns the exit status.
int RunProgram(Machine& m, const DemoOptions& options);

} // namespace zk
