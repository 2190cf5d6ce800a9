#pragma once
// One entry of a level's element list: which element, how many, how fast they start.
#include "game/core/configuration/element_configuration.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace spdlog {
class logger;
}

namespace game {

/// How many elements of one kind a level places, and their start impulse.
struct LevelElementConfiguration {
    /// The element kind; never null in loaded data.
    std::shared_ptr<const ElementConfiguration> elementConfiguration;
    /// How many of this element the level places (>= 1).
    std::int32_t amount = 0;
    /// Start impulse (speed) of these elements (>= 0; spelled as the field has always been spelled).
    float startedImplulse = 0.0f;

    /// baseDifficulty × startedImplulse × amount (0 without an element).
    [[nodiscard]] float Difficulty() const;
    /// Logs "<element type> with difficulty <Difficulty>" (a designers' check; "None" without an element).
    void CalculateDifficulty(spdlog::logger& logger) const;

    // The authoring tools' setters (the level generator); each sets its field, nothing else.
    void SetElementConfiguration(std::shared_ptr<const game::ElementConfiguration> value) {
        elementConfiguration = std::move(value);
    }
    void SetAmount(std::int32_t value) { amount = value; }
    void SetStartedImplulse(float value) { startedImplulse = value; }
};

} // namespace game
