#include "game/core/configuration/game_rule.h"

namespace game {

std::int32_t GameRule::AmountOf(ElementType type) const {
    for (const auto& [conditionType, amount] : scoreConditions)
        if (conditionType == type) return amount;
    return 0;
}

std::int32_t GameRule::TotalAmount() const {
    std::int32_t total = 0;
    for (const auto& condition : scoreConditions) total += condition.second;
    return total;
}

float GameRuleSo::Difficulty() const {
    return gameRule ? static_cast<float>(gameRule->TotalAmount()) : 0.0f;
}

std::string ToNameString(const std::vector<ScoreCondition>& conditions) {
    std::string text;
    for (const auto& [type, amount] : conditions) {
        if (!text.empty()) text += '_';
        text += toString(type);
        text += '=';
        text += std::to_string(amount);
    }
    return text;
}

} // namespace game
