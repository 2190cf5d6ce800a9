/*
 * Builds a sorted map from level number to configuration and answers lookups by clamping the
 * number into its range. The constructor rejects nulls, duplicates and gaps, and the lookups
 * depend on that. GetLevelAfter goes through GetLevel, so both share the clamping and the empty
 * check.
 */
#include "game/core/configuration/level_service.h"

#include "engine/math/saturating.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game {

LevelService::LevelService(const std::vector<std::shared_ptr<const LevelConfiguration>>& levelConfigurations) {
    for (const auto& configuration : levelConfigurations) {
        if (!configuration) throw std::invalid_argument("LevelService: null level configuration");
        // emplace leaves an existing entry alone and reports false, which reveals a repeated
        // number.
        if (!_levelConfigurations.emplace(configuration->level, configuration).second)
            throw std::invalid_argument("LevelService: level " + std::to_string(configuration->level) +
                                        " is listed twice");
    }
    if (!_levelConfigurations.empty()) {
        const auto lowest = _levelConfigurations.begin()->first;
        const auto highest = _levelConfigurations.rbegin()->first;
        // With unique keys, span equals count only without gaps: 3, 4, 6 span 4 but count 3, so
        // they throw. The 64-bit subtraction cannot overflow.
        if (static_cast<std::int64_t>(highest) - lowest + 1 != static_cast<std::int64_t>(_levelConfigurations.size()))
            throw std::invalid_argument("LevelService: level numbers " + std::to_string(lowest) + " to " +
                                        std::to_string(highest) + " have gaps");
    }
}

const std::shared_ptr<const LevelConfiguration>& LevelService::GetLevel(std::int32_t level) const {
    if (_levelConfigurations.empty()) throw std::out_of_range("LevelService: no levels");
    const auto lowest = _levelConfigurations.begin()->first;
    const auto highest = _levelConfigurations.rbegin()->first;
    // Numbering without gaps means that a clamped number is always a key.
    return _levelConfigurations.at(std::clamp(level, lowest, highest));
}

const std::shared_ptr<const LevelConfiguration>& LevelService::GetLevelAfter(std::int32_t level) const {
    return GetLevel(engine::saturatingAdd(level, std::int32_t{1}));
}

} // namespace game
