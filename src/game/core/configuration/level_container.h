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

/// An ordered list of level assets, edited by the authoring tools.
class LevelContainer {
public:
    /// The level assets in list order.
    [[nodiscard]] const std::vector<std::shared_ptr<const LevelConfigurationSo>>& LevelConfigurations() const {
        return _levelConfigurations;
    }
    /// Empties the list.
    void ClearConfigurations() { _levelConfigurations.clear(); }
    /// Appends `config` (a null asset, or one without a level, is ignored).
    void AddConfiguration(std::shared_ptr<const LevelConfigurationSo> config);
    /// Logs "<LevelName> <Level> with difficulty <LevelDifficulty>" for every level, in list order.
    void ShodDifficulty(spdlog::logger& logger) const;
    /// Does nothing: a range of levels is made again by generating it anew.
    void UpdateConfigurationsInRange(std::int32_t minLevel, std::int32_t maxLevel);

private:
    std::vector<std::shared_ptr<const LevelConfigurationSo>> _levelConfigurations;
};

} // namespace game
