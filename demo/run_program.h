#pragma once

namespace zk {

struct DemoOptions;
struct MachineConfig;
class RunHost;

// Runs the demo on machines made from `config` with `host`, the same for every host: a
// platform error is shown as the run-time shows it, then the host finishes; a seek runs it
// again on a fresh machine. When the run ends, however it ends, writes what --save-keys and
// --trace ask for. Returns the exit status.
int RunProgram(const MachineConfig& config, const DemoOptions& options, RunHost& host);

} // namespace zk
