#include "game/core/configuration/level_element_configuration.h"

namespace game {

float LevelElementConfiguration::Difficulty() const {
    if (!elementConfiguration) return 0.0f;
    return elementConfiguration->baseDifficulty * startedImplulse * static_cast<float>(amount);
}

} // namespace game
