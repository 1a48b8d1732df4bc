#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "host/key_script.h"

namespace zk {

class Machine;

// What a run is told to type and to photograph; the same for every host, so a script
// typed in a window writes the same shots as headless.
struct ScriptOptions {
    std::vector<ScriptedKey> keys;
    std::optional<std::uint64_t> autoNs; // --auto: Enter after this long at every wait
    std::optional<std::filesystem::path> shots;
};

// Types a key script at key reads by virtual time alone and writes the shots.
class ScriptedInput {
  public:
    explicit ScriptedInput(ScriptOptions options) : options_(std::move(options)) {}

    // At a key read: types the next key when its wait is over, with a shot right before.
    // Throws ProgramEnd{3} when the script is used up.
    void beforeKeyRead(Machine& m);
    // At the end of the run: the final shot.
    void finish(const Machine& m) const;

    int keysTyped() const { return typed_; }

  private:
    void type(Machine& m, Key key);

    ScriptOptions options_;
    std::size_t next_ = 0;
    int typed_ = 0;
    std::uint64_t lastKeyAt_ = 0;
};

} // namespace zk
