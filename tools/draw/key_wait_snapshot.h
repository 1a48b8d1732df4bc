#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host.h"

namespace zk::draw {

// Without a key script a window that waits for a key would be gone again before the PNG
// is written. This host passes everything on, and when armed keeps the display planes as
// they stand at the next key read, so the command can put that screen back.
class KeyWaitSnapshot : public Host {
  public:
    explicit KeyWaitSnapshot(Host& inner) : inner_(inner) {}
    void arm() {
        armed_ = true;
        planes_.reset();
    }
    // The planes kept since arm(), if a key was read.
    std::optional<std::vector<std::uint32_t>> take() {
        armed_ = false;
        return std::move(planes_);
    }

    void beforeKeyRead(Machine& m) override;
    void showFatal(Machine& m) override { inner_.showFatal(m); }
    void finish(Machine& m) override { inner_.finish(m); }

  private:
    Host& inner_;
    bool armed_ = false;
    std::optional<std::vector<std::uint32_t>> planes_;
};

} // namespace zk::draw
