#pragma once
// Project-wide lookup from level number to level configuration.
#include "game/core/configuration/level_configuration.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace game {

/// Maps level numbers to the shared level configurations.
class LevelService {
public:
    /// Throws std::invalid_argument for a null entry, a repeated level number or a gap in the numbering.
    explicit LevelService(const std::vector<std::shared_ptr<const LevelConfiguration>>& levelConfigurations);

    /// The level `level` clamped to [lowest, highest] number: past the end replays the last level, below the start
    /// gives the first. Throws std::out_of_range when the service holds no level.
    [[nodiscard]] const std::shared_ptr<const LevelConfiguration>& GetLevel(std::int32_t level) const;
    /// The level that follows `level` (a completed one, or the one just won): GetLevel(level + 1) without wrapping
    /// past the largest int, so any saved number gives a level and the end of the list replays the last one.
    [[nodiscard]] const std::shared_ptr<const LevelConfiguration>& GetLevelAfter(std::int32_t level) const;
    /// Number of levels held.
    [[nodiscard]] std::size_t Count() const { return _levelConfigurations.size(); }

private:
    std::map<std::int32_t, std::shared_ptr<const LevelConfiguration>> _levelConfigurations;
};

} // namespace game
