/*
 * Keeps an ordered list of level assets and logs each one's difficulty, computed afresh on every
 * call.
 */
#include "game/core/configuration/level_container.h"

#include <spdlog/logger.h>

#include <utility>

namespace game {

void LevelContainer::AddConfiguration(std::shared_ptr<const LevelConfigurationSo> config) {
    // ShodDifficulty dereferences both the asset and its level without a check, so it relies on
    // this filter.
    if (config && config->LevelConfiguration())
        _levelConfigurations.push_back(std::move(config));
}

void LevelContainer::ShodDifficulty(spdlog::logger& logger) const {
    for (const auto& asset : _levelConfigurations) {
        const game::LevelConfiguration& level = *asset->LevelConfiguration();
        logger.info("{} {} with difficulty {}", level.levelName, level.level, level.LevelDifficulty());
    }
}

void LevelContainer::UpdateConfigurationsInRange(std::int32_t, std::int32_t) {}

} // namespace game
