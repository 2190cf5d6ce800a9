#pragma once
// One level: the elements it places, its spawners, its rules in order, its goal and its scale.
#include "game/core/configuration/game_rule.h"
#include "game/core/configuration/level_element_configuration.h"
#include "game/core/configuration/level_goal.h"
#include "game/core/configuration/spawner_configuration.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

/// A level (levels.json). Shared by every holder; never changed after loading.
struct LevelConfiguration {
    /// Level number, the key of the level list (>= 1, no gaps).
    std::int32_t level = 0;
    /// Name shown to designers and in logs.
    std::string levelName;
    /// The elements the level places, in order; the first entry of a type is the one used for that type.
    std::vector<std::shared_ptr<const LevelElementConfiguration>> levelElements;
    /// The level's spawners; empty means the factory lays out its own grid of spawners.
    std::vector<std::shared_ptr<const SpawnerConfiguration>> spawners;
    /// The level's rules in order (at least one); every type they name is among levelElements.
    std::vector<std::shared_ptr<const GameRuleSo>> gameRules;
    /// The goal asset; never null in loaded data.
    std::shared_ptr<const LevelGoalSo> levelGoalSo;
    /// Size factor of every element on the water (> 0).
    float levelElementSize = 0.7f;
    /// Scale of the play area (> 0).
    float mapScale = 1.0f;
    /// Extra free space a spawner needs around its point (>= 0).
    float additionalSpaceBetweenLevelElements = 0.0f;

    /// (Σ element Difficulty) × levelElementSize ÷ mapScale² + element entries × 0.25 × first rule's Difficulty
    /// (the rule term is 0 for a level without rules).
    [[nodiscard]] float LevelDifficulty() const;
    /// How much faster than the base speed the level's animals swim: 1 at difficulty 0, and once more the base
    /// speed for every 100 points of difficulty. Their top speed is twice the game's maximum times this.
    [[nodiscard]] float SpeedMultiplier() const;
    /// The first entry of levelElements whose element has `type`, or null.
    [[nodiscard]] const LevelElementConfiguration* FindLevelElement(ElementType type) const;
    /// The goal record (null only for a hand-built level without goal).
    [[nodiscard]] const std::shared_ptr<const game::LevelGoal>& Goal() const;

    // The authoring tools' setters (the level generator); each sets its field, nothing else.
    void SetLevel(std::int32_t value) { level = value; }
    void SetLevelName(std::string value) { levelName = std::move(value); }
    void SetLevelElements(std::vector<std::shared_ptr<const LevelElementConfiguration>> value) {
        levelElements = std::move(value);
    }
    void SetSpawners(std::vector<std::shared_ptr<const SpawnerConfiguration>> value) { spawners = std::move(value); }
    void SetGameRules(std::vector<std::shared_ptr<const GameRuleSo>> value) { gameRules = std::move(value); }
    void SetLevelGoalSo(std::shared_ptr<const game::LevelGoalSo> value) { levelGoalSo = std::move(value); }
    void SetLevelElementSize(float value) { levelElementSize = value; }
    void SetMapScale(float value) { mapScale = value; }
};

/// A level asset: the handle the level list holds for one level configuration.
class LevelConfigurationSo {
public:
    LevelConfigurationSo() = default;
    explicit LevelConfigurationSo(std::shared_ptr<const game::LevelConfiguration> levelConfiguration)
        : _levelConfiguration(std::move(levelConfiguration)) {}

    /// The level (null for an empty asset).
    [[nodiscard]] const std::shared_ptr<const game::LevelConfiguration>& LevelConfiguration() const {
        return _levelConfiguration;
    }
    void SetLevelConfiguration(std::shared_ptr<const game::LevelConfiguration> levelConfiguration) {
        _levelConfiguration = std::move(levelConfiguration);
    }

private:
    std::shared_ptr<const game::LevelConfiguration> _levelConfiguration;
};

} // namespace game
