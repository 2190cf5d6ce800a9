#pragma once
// Small lists of element kinds, as the level generator gathers them: each kind once, in the order first met.
#include "game/components/enums.h"

#include <algorithm>
#include <vector>

namespace game {

inline bool contains(const std::vector<ElementType>& types, ElementType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

/// Adds `type` unless the list holds it already.
inline void addUnique(std::vector<ElementType>& types, ElementType type) {
    if (!contains(types, type))
        types.push_back(type);
}

} // namespace game
