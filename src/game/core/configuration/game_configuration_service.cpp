/*
 * Rejects a null configuration at construction, so the header's getters can dereference the stored
 * pointer without checking it themselves.
 */
#include "game/core/configuration/game_configuration_service.h"

#include <stdexcept>

namespace game {

GameConfigurationService::GameConfigurationService(std::shared_ptr<const BasicGameConfiguration> configuration)
    : _basicGameConfiguration(std::move(configuration)) {
    if (!_basicGameConfiguration) throw std::invalid_argument("GameConfigurationService needs a configuration");
}

} // namespace game
