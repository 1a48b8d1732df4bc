#include "platform/machine.h"

namespace zk {

Machine::Machine(const MachineConfig& config)
    : clock(config.profile, config.clockMode), vga(clock), memory(clock, vga),
      bios(clock, memory, vga), dos(clock, memory, config.dataDirs, config.writableDataDirs),
      basic(*this) {
    if (config.heapParagraphs) memory.limitHeap(*config.heapParagraphs);
}

} // namespace zk
