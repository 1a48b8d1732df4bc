/*
 * Moves a four-plane picture between display memory and the cache, selecting each plane in the
 * adapter before its copy.
 */
#include "picture/plane_copy.h"

#include "picture/adapter.h"
#include "picture/support.h"
#include "picture/vgx_format.h"

namespace zk {

void PlaneCopy(Machine& m, const PictureCache& cache, std::int16_t direction) {
    constexpr auto kBytes = std::uint16_t(vgx::kPlaneBytes);
    for (std::uint8_t k = 0; k < vgx::kPlanes; ++k) {
        if (direction != 0) {
            adapter::setReadMap(m, k);
            FarCopy(m, Memory::kDisplaySegment, 0, cache[k], 0, kBytes);
        } else {
            // The mask has one bit a plane, so plane 2 is 04h; Read Map Select takes the number
            // itself.
            adapter::setMapMask(m, std::uint8_t(1u << k));
            FarCopy(m, cache[k], 0, Memory::kDisplaySegment, 0, kBytes);
        }
    }
}

} // namespace zk
