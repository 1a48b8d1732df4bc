#include "platform/machine.h"

#include <vector>

namespace zk {

Machine::Machine(const MachineConfig& config)
    : clock(config.profile, config.clockMode), vga(clock), memory(clock, vga),
      bios(clock, memory, vga), dos(clock, memory, config.dataDirs, config.writableDataDirs),
      basic(*this) {
    if (config.heapParagraphs) memory.limitHeap(*config.heapParagraphs);
}

void Machine::addWatcher(RunWatcher* watcher) {
    watchers_.push_back(watcher);
}

void Machine::removeWatcher(RunWatcher* watcher) {
    std::erase(watchers_, watcher);
}

void Machine::waitPoint(std::uint64_t delay) {
    if (!vga.changedSince(waitSeen_)) return;
    const std::uint64_t at = clock.now() + delay;
    for (RunWatcher* w : watchers_) w->frame(*this, at);
    host_->frame(*this, at);
}

void Machine::keyRead(std::uint64_t at, const Key* taken) {
    for (RunWatcher* w : watchers_) w->keyRead(*this, at, taken);
}

void Machine::keyReadsSkipped(std::uint64_t count, std::uint64_t first) {
    for (RunWatcher* w : watchers_) w->keyReadsSkipped(*this, count, first);
}

void Machine::beginChapter(int number, std::string_view name) {
    for (RunWatcher* w : watchers_) w->chapter(*this, number, name);
}

} // namespace zk
