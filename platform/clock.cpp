#include "platform/clock.h"

namespace zk {

SpeedProfile SpeedProfile::period() {
    // A 16 MHz 386SX without a maths coprocessor and a 16-bit VGA card on the ISA bus:
    // display memory is slow, floating point is emulated in software.
    SpeedProfile p;
    p.displayAccess = 500;
    p.memoryAccess = 80;
    p.pixel = 3500;
    p.statement = 120000;
    p.rendererChar = 6000;
    p.call = 40000;
    p.trig = 1150000;
    p.rnd = 60000;
    p.keyRead = 20000;
    p.dacWrite = 3000;
    p.tickPoll = 1000;
    return p;
}

SpeedProfile SpeedProfile::max() {
    // Costs only pace the host's turns; time itself comes from the wall clock.
    SpeedProfile p;
    p.displayAccess = 1;
    p.memoryAccess = 1;
    p.pixel = 1;
    p.statement = 1;
    p.rendererChar = 1;
    p.trig = 1;
    p.rnd = 1;
    p.call = 1;
    p.keyRead = 1;
    p.dacWrite = 1;
    p.tickPoll = 1;
    return p;
}

Clock::Clock(SpeedProfile profile, Mode mode)
    : profile_(profile), mode_(mode), start_(std::chrono::steady_clock::now()) {}

std::uint64_t Clock::now() const {
    if (mode_ == Mode::Virtual) return work_;
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
}

std::uint64_t Clock::repeat(std::uint64_t rounds, std::uint64_t before, std::uint64_t after) {
    if (rounds == 0) return 0;
    const std::uint64_t step = before + after;
    // Round k (from 1) syncs when work_ + (k - 1) * step + before reaches nextSync_.
    std::uint64_t k = 1;
    if (work_ + before < nextSync_) {
        if (step == 0) return rounds;
        k = (nextSync_ - work_ - before - 1) / step + 2;
    }
    if (k > rounds) {
        work_ += rounds * step;
        return rounds;
    }
    work_ += (k - 1) * step + before;
    sync();
    work_ += after;
    return k;
}

void Clock::setListener(ClockListener* listener, std::uint64_t interval) {
    listener_ = listener;
    interval_ = interval == 0 ? 1 : interval;
    nextSync_ = listener ? work_ + interval_ : UINT64_MAX;
}

void Clock::sync() {
    nextSync_ = work_ + interval_;
    if (listener_) listener_->onClockSync();
}

} // namespace zk
