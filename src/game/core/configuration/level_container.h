#pragma once
// The designers' list of levels: what the level generator fills and what they check the difficulty curve on.
#include "game/core/configuration/level_configuration.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace spdlog {
class logger;
}

namespace game {

/// An ordered list of level configurations, edited by the authoring tools.
class LevelContainer {
public:
    /// The levels in list order.
    [[nodiscard]] const std::vector<std::shared_ptr<const LevelConfiguration>>& LevelConfigurations() const {
        return _levelConfigurations;
    }
    /// Empties the list.
    void ClearConfigurations() { _levelConfigurations.clear(); }
    /// Appends `config` (null entries are ignored).
    void AddConfiguration(std::shared_ptr<const LevelConfiguration> config);
    /// Logs "<LevelName> <Level> with difficulty <LevelDifficulty>" for every level, in list order.
    void ShodDifficulty(spdlog::logger& logger) const;

private:
    std::vector<std::shared_ptr<const LevelConfiguration>> _levelConfigurations;
};

} // namespace game
