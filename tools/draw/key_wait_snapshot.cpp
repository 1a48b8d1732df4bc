/*
 * Copies the display planes at the first key read after arm(), then passes the read on.
 */
#include "tools/draw/key_wait_snapshot.h"

#include "platform/machine.h"

namespace zk::draw {

void KeyWaitSnapshot::beforeKeyRead(Machine& m) {
    if (armed_) {
        armed_ = false;
        const std::uint32_t* p = m.vga.planes();
        planes_.emplace(p, p + Vga::kPlaneSize);
    }
    inner_.beforeKeyRead(m);
}

} // namespace zk::draw
