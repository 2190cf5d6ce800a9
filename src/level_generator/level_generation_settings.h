#pragma once
// One section of the level generator: a range of level numbers with its difficulty and amount curves, the rule
// difficulties it draws from, the elements it may use and what every level of it shares.
#include "game/core/configuration/element_configuration.h"
#include "game/core/configuration/game_rule.h"
#include "game/core/configuration/level_element_configuration.h"
#include "game/core/configuration/level_goal.h"
#include "game/core/elements/animation_curve.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace spdlog {
class logger;
}

namespace game {

class GameRandom;

/// A rule difficulty (how many elements a rule asks for) with its weight in the random draw.
struct WeightedRuleDifficulty {
    std::int32_t difficultyValue = 0;
    float weight = 1.0f;

    [[nodiscard]] std::int32_t DifficultyValue() const { return difficultyValue; }
    [[nodiscard]] float Weight() const { return weight; }
};

/// The settings of one generation section (levels startLevel to endLevel, both included).
struct LevelGenerationSettings {
    /// Disabled sections generate nothing.
    bool isEnabled = false;
    std::int32_t startLevel = 43;
    std::int32_t endLevel = 62;
    /// Target level difficulty by position in the section (0 for startLevel, 1 for the next level, ...).
    AnimationCurve difficultyCurve;
    /// The largest allowed spread between the biggest and the smallest share of one element type.
    float difficultyTolerance = 0.5f;
    /// Rule difficulties the draws pick from, by weight.
    std::vector<WeightedRuleDifficulty> ruleDifficulties;
    /// Rules every level of the section gets.
    std::vector<std::shared_ptr<const GameRuleSo>> mandatoryRules;
    /// The element kinds the section's rules may ask for.
    std::vector<std::shared_ptr<const ElementConfiguration>> elementConfigurationSo;
    float levelElementSize = 0.0f;
    float mapScale = 0.0f;
    /// How many elements' worth of rule difficulty to draw, by position in the section.
    AnimationCurve amountCurve;
    std::shared_ptr<const LevelGoalSo> levelGoalSo;
    /// Random spread of each element type's share of the level difficulty.
    float distributionFactor = 0.15f;
    /// Elements put into every level of the section as they are; rules never ask for their types.
    std::vector<std::shared_ptr<const LevelElementConfiguration>> additionalElements;
    /// Draw only rules that name a single element type.
    bool simpleRules = false;
    /// The lowest start impulse a generated element gets.
    float MinElementSpeed = 0.5f;

    /// A rule difficulty drawn by weight; 0 with a logged warning when the list is empty.
    [[nodiscard]] std::int32_t GetRandomRuleDifficulty(GameRandom& random, spdlog::logger& logger) const;
    /// The weighted mean of ruleDifficulties (0 when there is no weight at all).
    [[nodiscard]] float CalculateMiddleDifficulty() const;
    [[nodiscard]] float MiddleRuleDifficulty() const { return CalculateMiddleDifficulty(); }
};

} // namespace game
