#pragma once
// A rule: which element types the boat must carry at once, and how many of each.
#include "game/components/enums.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace spdlog {
class logger;
}

namespace game {

/// One entry of a rule: an element type and how many of it the rule asks for.
using ScoreCondition = std::pair<ElementType, std::int32_t>;

/// What one rule asks for. Entries keep the order in which the rule names them; each type appears once.
struct GameRule {
    /// Element type → amount, in the rule's own order (iterate with `for (auto& [type, amount] : ...)`).
    std::vector<ScoreCondition> scoreConditions;

    /// True exactly when the rule names a single element type (of any amount).
    [[nodiscard]] bool IsSimpleRule() const { return scoreConditions.size() == 1; }
    /// How many of `type` the rule asks for; 0 when it does not name the type.
    [[nodiscard]] std::int32_t AmountOf(ElementType type) const;
    /// The number of elements the rule asks for in total.
    [[nodiscard]] std::int32_t TotalAmount() const;
};

/// A named rule asset (rules.json); levels list rule assets, the level entity keeps them as CollectRules.
struct GameRuleSo {
    /// The asset's name, as levels refer to it.
    std::string name;
    /// The rule itself; never null in loaded data. The rule queue holds this pointer.
    std::shared_ptr<const GameRule> gameRule;

    /// The number of elements the rule asks for, as a float (0 without a rule).
    [[nodiscard]] float Difficulty() const;

    // Authoring helpers (the level generator and the designers' tools; the running game never calls them).

    /// Appends to `results` every way to split `remaining` into `n` non-negative parts, in lexicographic order
    /// of the parts; `current` holds the parts before `index` (grown to `n` entries when shorter). Nothing is
    /// added for n < 1, a negative remainder or an index past the last part.
    static void GetAllDistributions(std::int32_t remaining, std::int32_t n, std::vector<std::int32_t>& current,
                                    std::int32_t index, std::vector<std::vector<std::int32_t>>& results);
    /// Replaces the score conditions of `gameRule`. Without a rule there is nothing to write to: the error
    /// "Не удалось найти приватное поле _scoreConditions в GameRule." is logged and nothing changes.
    static void SetScoreConditionsViaReflection(GameRule* gameRule, std::vector<ScoreCondition> newConditions,
                                                spdlog::logger& logger);
    /// "Cat=3_Dog=1": each entry as type name '=' amount, in order, joined by '_'; empty for no entries. Rules
    /// without a name of their own are called so.
    static std::string ToNameString(const std::vector<ScoreCondition>& conditions);
    /// Does nothing: the rules levels may ask for are written by hand.
    static void GenerateAllPossibleRules(std::int32_t difficulty);
};

} // namespace game
