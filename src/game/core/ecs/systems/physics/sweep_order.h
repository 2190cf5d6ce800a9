#pragma once
// Helpers shared by the physics systems that sweep a few bodies along one axis of the water plane.
#include <cstdint>
#include <vector>

namespace game {

/// Whether a sweep runs along z (else x), given the way it ran last time and the bodies' spread along each axis:
/// the fewer bodies overlap along the axis, the fewer pairs are tested, and switching costs a sort, so the axis
/// changes only once the bodies spread over a quarter more of the other one.
inline bool sweepAlongZ(bool alongZNow, float spreadX, float spreadZ) {
    constexpr float kSwitch = 1.25f;
    return alongZNow ? !(spreadX > kSwitch * spreadZ) : spreadZ > kSwitch * spreadX;
}

/// Puts the extents (anything with a `low` end) in ascending order of their low ends. Bodies drift little between
/// sweeps, so the last order is nearly sorted, and an insertion sort mends it in about one step per extent.
template <class Extent> void sortByLowEnd(std::vector<Extent>& extents) {
    for (std::size_t k = 1; k < extents.size(); ++k) {
        const Extent moving = extents[k];
        std::size_t at = k;
        for (; at > 0 && extents[at - 1].low > moving.low; --at)
            extents[at] = extents[at - 1];
        extents[at] = moving;
    }
}

} // namespace game
