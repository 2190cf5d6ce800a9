/*
 * Rates one element entry by a plain product and logs that rating under the element's type name.
 */
#include "game/core/configuration/level_element_configuration.h"

#include <spdlog/logger.h>

namespace game {

float LevelElementConfiguration::Difficulty() const {
    if (!elementConfiguration) return 0.0f;
    // Base 2, impulse 1.5 and amount 4 give 12; a zero factor makes the entry count nothing.
    return elementConfiguration->baseDifficulty * startedImplulse * static_cast<float>(amount);
}

void LevelElementConfiguration::CalculateDifficulty(spdlog::logger& logger) const {
    const ElementType type = elementConfiguration ? elementConfiguration->elementType : ElementType::None;
    logger.info("{} with difficulty {}", toString(type), Difficulty());
}

} // namespace game
