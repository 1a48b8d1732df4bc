#include "host/common/pacer.h"

#include <algorithm>

namespace zk {

Pacer::Pacer(Naps naps, std::uint64_t virtualNow, std::uint64_t wallNow)
    : naps_(naps), virtualBase_(virtualNow), wallBase_(wallNow) {}

std::int64_t Pacer::ahead(std::uint64_t virtualNow, std::uint64_t wallNow) const {
    return std::int64_t(virtualNow - virtualBase_) - std::int64_t(rate_ * (wallNow - wallBase_));
}

std::uint64_t Pacer::napFor(std::uint64_t virtualNow, std::uint64_t wallNow, bool still) {
    // How long the wall clock takes to catch up.
    const std::int64_t lead = ahead(virtualNow, wallNow) / std::int64_t(rate_);
    if (lead < -kMaxLagNs) { // a hidden page, a stopped process: its lag is not made up
        wallBase_ += std::uint64_t(-lead - kMaxLagNs);
        return 0;
    }
    if (lead > kMaxLeadNs) {
        rebase(virtualNow, wallNow);
        return 0;
    }
    // Few, long naps: the machine may run a few ms ahead, which no eye can see, and a wait
    // then costs almost no processor.
    const bool longer = still && naps_.still > 0;
    if (lead <= (longer ? naps_.still : naps_.shortest)) return 0;
    return std::uint64_t(std::min(lead, longer ? naps_.still : naps_.longest));
}

void Pacer::dropLead(std::uint64_t virtualNow, std::uint64_t wallNow) {
    virtualBase_ += std::uint64_t(std::max<std::int64_t>(ahead(virtualNow, wallNow), 0));
}

void Pacer::rebase(std::uint64_t virtualNow, std::uint64_t wallNow) {
    virtualBase_ = virtualNow;
    wallBase_ = wallNow;
}

void Pacer::setRate(unsigned rate, std::uint64_t virtualNow, std::uint64_t wallNow) {
    rebase(virtualNow, wallNow);
    rate_ = rate == 0 ? 1 : rate;
}

bool Pacer::idleKeyRead(std::uint64_t work, bool keyWaiting) {
    const bool idle = !keyWaiting && work - lastKeyReadWork_ < kIdleReadWork;
    lastKeyReadWork_ = work;
    return idle;
}

} // namespace zk
