/*
 * Null records are removed at construction, so a null result from Find means the type has no
 * entry, and a non-null one can be dereferenced.
 */
#include "game/core/boosters/booster_container.h"

#include "game/core/boosters/booster_data.h"

#include <utility>

namespace game {

BoosterContainer::BoosterContainer(BoosterMap boosters) : _boosters(std::move(boosters)) {
    std::erase_if(_boosters, [](const auto& entry) { return entry.second == nullptr; });
}

std::shared_ptr<const BoosterData> BoosterContainer::Find(BoosterType type) const {
    const auto it = _boosters.find(type);
    return it == _boosters.end() ? nullptr : it->second;
}

} // namespace game
