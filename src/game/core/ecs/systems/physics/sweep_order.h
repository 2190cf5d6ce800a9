#pragma once
// Helpers shared by the physics systems that sweep a few bodies along one axis of the water plane.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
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

/// Puts pairs (first < second, of `count` bodies) into group order, as a plain double loop would visit them:
/// counted by first body, then each first body's few partners sorted in place.
inline void intoGroupOrder(std::uint32_t count, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs,
                           std::vector<std::uint32_t>& firstStarts,
                           std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) {
    firstStarts.assign(count + 1, 0);
    for (const auto& pair : pairs)
        ++firstStarts[pair.first + 1];
    for (std::uint32_t i = 1; i <= count; ++i)
        firstStarts[i] += firstStarts[i - 1];
    out.resize(pairs.size());
    for (const auto& pair : pairs)
        out[firstStarts[pair.first]++] = pair;
    for (std::size_t k = 1; k < out.size(); ++k) {
        const auto moving = out[k];
        std::size_t at = k;
        for (; at > 0 && moving < out[at - 1]; --at)
            out[at] = out[at - 1];
        out[at] = moving;
    }
}

/// A body's square around where it stood (its anchor) for a sweep along one axis of the water plane.
struct AnchoredExtent {
    float low = 0.0f, high = 0.0f; // along the sweep's axis, widened
    float across = 0.0f;           // the anchor along the other axis
    float reach = 0.0f;            // the radius, widened
    std::uint32_t body = 0;
};

/// Sorts the extents by their low ends and lists (lower body first, in no particular order) every pair whose
/// squares meet along both axes.
inline void listMeetingSquares(std::vector<AnchoredExtent>& extents,
                               std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) {
    sortByLowEnd(extents);
    out.clear();
    const auto count = static_cast<std::uint32_t>(extents.size());
    const AnchoredExtent* sorted = extents.data();
    for (std::uint32_t k = 0; k < count; ++k) {
        const AnchoredExtent& a = sorted[k];
        for (std::uint32_t m = k + 1; m < count && sorted[m].low <= a.high; ++m) {
            const AnchoredExtent& b = sorted[m];
            if (std::abs(b.across - a.across) <= a.reach + b.reach)
                out.emplace_back(std::min(a.body, b.body), std::max(a.body, b.body));
        }
    }
}

} // namespace game
