#pragma once
// Project-wide read access to the game-wide tuning values.
#include "game/core/configuration/basic_game_configuration.h"

#include <cstdint>
#include <memory>

namespace game {

/// Hands out the values of the BasicGameConfiguration it was built with.
class GameConfigurationService {
public:
    /// `configuration` must not be null.
    explicit GameConfigurationService(std::shared_ptr<const BasicGameConfiguration> configuration);

    [[nodiscard]] float ExploseForce() const { return _basicGameConfiguration->exploseForce; }
    /// The configuration's exploseDeltaSpeedIncrease.
    [[nodiscard]] float ExploseMaxSpeedIncreaseDelta() const { return _basicGameConfiguration->exploseDeltaSpeedIncrease; }
    [[nodiscard]] float BaseMaxSpeed() const { return _basicGameConfiguration->baseMaxSpeed; }
    [[nodiscard]] float MaxSpeed() const { return _basicGameConfiguration->maxSpeed; }
    [[nodiscard]] float BoatSpawnerBlocker() const { return _basicGameConfiguration->boatSpawnerBlocker; }
    [[nodiscard]] float ElementSpawnerBlocker() const { return _basicGameConfiguration->elementSpawnerBlocker; }
    [[nodiscard]] std::int32_t BaseScoreMultiplier() const { return _basicGameConfiguration->baseScoreMultiplier; }
    [[nodiscard]] std::int32_t MaxScoreMultiplier() const { return _basicGameConfiguration->maxScoreMultiplier; }
    [[nodiscard]] std::int32_t DeltaScoreMultiplier() const { return _basicGameConfiguration->deltaScoreMultiplier; }

    /// The whole record.
    [[nodiscard]] const BasicGameConfiguration& Configuration() const { return *_basicGameConfiguration; }

private:
    std::shared_ptr<const BasicGameConfiguration> _basicGameConfiguration;
};

} // namespace game
