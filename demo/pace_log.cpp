/*
 * Sums up the key reads a Machine reports. Reads without a key only accumulate; the one that takes
 * a key prints and starts the next round. The Machine must outlive the object, whose destructor
 * unregisters it.
 */
#include "demo/pace_log.h"

#include <cstdio>

#include "platform/machine.h"

namespace zk {

PaceLog::PaceLog(Machine& m) : m_(m), lastKey_(m.clock.now()) {
    m_.addWatcher(this);
}

PaceLog::~PaceLog() {
    m_.removeWatcher(this);
}

void PaceLog::keyReadsSkipped(const Machine&, std::uint64_t count, std::uint64_t first) {
    if (reads_ == 0) firstRead_ = first;
    reads_ += count;
}

void PaceLog::keyRead(const Machine&, std::uint64_t at, const Key* taken) {
    if (reads_ == 0) firstRead_ = at;
    ++reads_;
    if (!taken) return;
    const double drawing = double(firstRead_ - lastKey_) / 1e9;
    const double waited = double(at - firstRead_) / 1e9;
    // Five reads over 400 ms have four gaps, giving 100 ms; a single read has none and gives 0.
    const double period = reads_ > 1 ? double(at - firstRead_) / double(reads_ - 1) / 1e6 : 0.0;
    std::fprintf(
        stderr,
        "          drew %7.3f s, then waited %7.3f s: %7llu key reads, one every %8.3f ms\n",
        drawing, waited, static_cast<unsigned long long>(reads_), period);
    reads_ = 0;
    lastKey_ = at;
}

} // namespace zk
