#pragma once
// What ends a level: the goal record a level refers to, and the named goal asset that holds it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The kind of goal of a level.
enum class LevelGoalType : std::int32_t {
    NONE = 0,
    ONE_RULE_GOAL = 50,
    CLEAR_ELEMENTS = 100,
};

/// The member's name ("CLEAR_ELEMENTS"); empty for a value that is no member.
std::string_view toString(LevelGoalType type);
/// The member with that exact name, if any.
std::optional<LevelGoalType> levelGoalTypeFromString(std::string_view name);

/// A level's goal; the level set-up turns it into flags on the level entity.
struct LevelGoal {
    /// Which goal the level has (sets RuleComplete or ClearLevelGoal on the level entity).
    LevelGoalType levelGoalType = LevelGoalType::NONE;
    /// Elements are spawned without end (sets Infinity on the level entity).
    bool infinitySpawn = false;
    /// After a win the next level starts without the win popup (sets AutoContinueWithoutWinPopup).
    bool autoLeveling = false;
};

/// A named goal asset (goals.json); several levels may share one.
struct LevelGoalSo {
    /// The asset's name, as levels refer to it.
    std::string name;
    /// The goal record; never null in loaded data.
    std::shared_ptr<const LevelGoal> levelGoal;
};

} // namespace game
