/*
 * Converts goal kinds to names and back by scanning one shared table, so both directions agree.
 */
#include "game/core/configuration/level_goal.h"

#include <array>
#include <utility>

namespace game {
namespace {

// A new enum member needs a row here and a larger array size, or neither conversion will find it.
constexpr std::array<std::pair<LevelGoalType, std::string_view>, 3> kNames{{
    {LevelGoalType::NONE, "NONE"},
    {LevelGoalType::ONE_RULE_GOAL, "ONE_RULE_GOAL"},
    {LevelGoalType::CLEAR_ELEMENTS, "CLEAR_ELEMENTS"},
}};

} // namespace

std::string_view toString(LevelGoalType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    return {};
}

std::optional<LevelGoalType> levelGoalTypeFromString(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

} // namespace game
