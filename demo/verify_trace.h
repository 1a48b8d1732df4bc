#pragma once

namespace zk {

struct DemoOptions;
struct MachineConfig;

// --verify: replays a trace's keys headless, compares frame by frame and names the first
// frame that differs (status 1), 0 when all agree, 2 for a file that is not a trace.
int VerifyTrace(const MachineConfig& config, const DemoOptions& options);

} // namespace zk
