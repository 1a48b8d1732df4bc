#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/common/key_script.h"
#include "host/common/scripted_input.h"
#include "host/window/scaling.h"
#include "platform/machine.h"

namespace zk {

// The program and its version, as --version, traces, shots and recordings give it.
inline constexpr const char* kDemoVersion = "zelkor-demo 4.5";

struct DemoOptions {
    bool headless = false;
    bool maxSpeed = false;
    std::vector<ScriptedKey> keys;
    bool haveKeys = false;
    std::optional<std::uint64_t> autoMs;
    std::optional<std::filesystem::path> shots;
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> dataDir;
    int scene = 1;
    std::optional<std::uint64_t> atNs; // --at, in virtual ns
    std::optional<std::filesystem::path> saveKeys;
    std::optional<std::filesystem::path> trace;
    std::optional<std::filesystem::path> verify;
    bool log = false;
    ScaleMode scale = ScaleMode::Pixel;
    bool fullscreen = false;
    std::optional<std::uint32_t> heapKiB; // hidden: shrink the far heap
    bool help = false;
    bool version = false;

    // Keys come from a script: the run keeps the period machine's virtual time.
    bool scripted() const { return haveKeys || autoMs.has_value(); }
};

// Parses the command line; false with a message for a bad one.
bool parseDemoOptions(int argc, char** argv, DemoOptions& out, std::string& error);
std::string demoUsage();
// What the run needs from outside, checked before it starts rather than at its first use: a
// --data directory that exists, --shots and --record directories created and writable.
bool checkRunOptions(const DemoOptions& options, std::string& error);
// The keys to type and the shots to take (the recording is the program's to add).
ScriptOptions scriptOptions(const DemoOptions& options);

// The data search and the pace: --speed max runs on the wall clock unless a script types, so
// a script takes its shots exactly where headless does.
MachineConfig machineConfig(const DemoOptions& options, const char* argv0);

} // namespace zk
