/*
 * Uses a section's rule difficulties by weight, either to draw one at random or to take their
 * mean, and leaves the section unchanged.
 */
#include "level_generator/level_generation_settings.h"

#include "game/core/util/game_random.h"

#include <spdlog/logger.h>

namespace game {

std::int32_t LevelGenerationSettings::GetRandomRuleDifficulty(GameRandom& random, spdlog::logger& logger) const {
    if (ruleDifficulties.empty()) {
        logger.warn("Список ruleDifficulties пуст! Возвращаем 0.");
        return 0;
    }
    float total = 0.0f;
    for (const auto& entry : ruleDifficulties)
        total += entry.weight;
    float r = random.Range(0.0f, total);
    // With weights 1 and 3, r = 2.5 passes the first entry, drops to 1.5 and picks the second.
    for (const auto& entry : ruleDifficulties) {
        if (r < entry.weight)
            return entry.difficultyValue;
        r -= entry.weight;
    }
    // Reached when rounding leaves r at or above the last weight, or when the weights total 0.
    return ruleDifficulties.back().difficultyValue;
}

float LevelGenerationSettings::CalculateMiddleDifficulty() const {
    float weighted = 0.0f;
    float weights = 0.0f;
    // Difficulty 2 at weight 1 and difficulty 4 at weight 3 give 14 / 4 = 3.5.
    for (const auto& entry : ruleDifficulties) {
        weighted += entry.weight * static_cast<float>(entry.difficultyValue);
        weights += entry.weight;
    }
    // Without any weight there is no mean; 0 keeps the level difficulty a number.
    return weights > 0.0f ? weighted / weights : 0.0f;
}

} // namespace game
