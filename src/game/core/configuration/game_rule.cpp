/*
 * Answers amount queries by scanning a rule's condition list, and backs the static authoring
 * helpers, which work only on their arguments. Difficulty builds on TotalAmount, so it weighs the
 * element count and ignores how many types are mixed.
 */
#include "game/core/configuration/game_rule.h"

#include <spdlog/logger.h>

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

void GameRuleSo::GetAllDistributions(std::int32_t remaining, std::int32_t n, std::vector<std::int32_t>& current,
                                     std::int32_t index, std::vector<std::vector<std::int32_t>>& results) {
    if (n < 1 || remaining < 0 || index < 0 || index >= n) return;
    // One buffer serves the whole recursion: each depth overwrites its own slot, so nothing has to
    // be undone between branches.
    if (current.size() < static_cast<std::size_t>(n)) current.resize(static_cast<std::size_t>(n));
    // The last part takes whatever is left, which keeps the sum exact. From index 0, remaining 2
    // and n 2 give {0,2}, {1,1}, {2,0}.
    if (index == n - 1) {
        current[static_cast<std::size_t>(index)] = remaining;
        // Copies only the first n entries, because a caller's buffer may be longer.
        results.emplace_back(current.begin(), current.begin() + n);
        return;
    }
    for (std::int32_t i = 0; i <= remaining; ++i) {
        current[static_cast<std::size_t>(index)] = i;
        GetAllDistributions(remaining - i, n, current, index + 1, results);
    }
}

void GameRuleSo::SetScoreConditionsViaReflection(GameRule* gameRule, std::vector<ScoreCondition> newConditions,
                                                 spdlog::logger& logger) {
    if (gameRule == nullptr) {
        logger.error("Не удалось найти приватное поле _scoreConditions в GameRule.");
        return;
    }
    // Replaces the list in place, so everyone sharing this GameRule sees the new conditions.
    gameRule->scoreConditions = std::move(newConditions);
}

std::string GameRuleSo::ToNameString(const std::vector<ScoreCondition>& conditions) {
    std::string text;
    for (const auto& [type, amount] : conditions) {
        if (!text.empty()) text += '_';
        text += toString(type);
        text += '=';
        text += std::to_string(amount);
    }
    return text;
}

void GameRuleSo::GenerateAllPossibleRules(std::int32_t) {}

} // namespace game
