#include "game/core/configuration/level_container.h"

#include <spdlog/logger.h>

#include <utility>

namespace game {

void LevelContainer::AddConfiguration(std::shared_ptr<const LevelConfiguration> config) {
    if (config)
        _levelConfigurations.push_back(std::move(config));
}

void LevelContainer::ShodDifficulty(spdlog::logger& logger) const {
    for (const auto& level : _levelConfigurations)
        logger.info("{} {} with difficulty {}", level->levelName, level->level, level->LevelDifficulty());
}

} // namespace game
