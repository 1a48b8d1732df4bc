#include "demo/pace_log.h"

#include <cstdio>

#include "platform/machine.h"

namespace zk {

PaceLog::PaceLog(Machine& m) : m_(m), real_(m.host()), lastKey_(m.clock.now()) {
    m_.setHost(this);
}

PaceLog::~PaceLog() {
    m_.setHost(&real_);
}

void PaceLog::skippedKeyReads(Machine& m, std::uint64_t count, std::uint64_t first) {
    if (count == 0) return;
    if (reads_ == 0) firstRead_ = first;
    reads_ += count;
    real_.skippedKeyReads(m, count, first);
}

void PaceLog::beforeKeyRead(Machine& m) {
    const std::uint64_t now = m.clock.now();
    if (reads_ == 0) firstRead_ = now;
    ++reads_;
    real_.beforeKeyRead(m);
    if (!m.bios.keyWaiting()) return;
    const double drawing = double(firstRead_ - lastKey_) / 1e9;
    const double waited = double(now - firstRead_) / 1e9;
    const double period = reads_ > 1 ? double(now - firstRead_) / double(reads_ - 1) / 1e6 : 0.0;
    std::fprintf(
        stderr,
        "          drew %7.3f s, then waited %7.3f s: %7llu key reads, one every %8.3f ms\n",
        drawing, waited, static_cast<unsigned long long>(reads_), period);
    reads_ = 0;
    lastKey_ = now;
}

} // namespace zk
