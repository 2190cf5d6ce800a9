#pragma once
// The level generator: for each section of level numbers it draws rules and element amounts so that every level
// follows the section's difficulty curve and keeps its element types balanced. Used by the authors' tool only.
#include "game/core/configuration/level_configuration.h"
#include "level_generator/level_generation_settings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace spdlog {
class logger;
}

namespace game {

class GameRandom;

/// Generates level configurations from its sections and its rule dictionary. Every step writes its log lines to
/// the logger given at construction.
class LevelGeneratorSo {
public:
    /// Seeds a fresh generator for each rule shuffle.
    using SeedSource = std::function<std::uint32_t()>;
    /// Element type → how many of it a level places.
    using Amounts = std::map<ElementType, std::int32_t>;
    using Rules = std::vector<std::shared_ptr<const GameRuleSo>>;
    using LevelElements = std::vector<std::shared_ptr<const LevelElementConfiguration>>;

    /// `random` draws rules and difficulty spreads; `shuffleSeeds` seeds each shuffle (default: the clock).
    LevelGeneratorSo(GameRandom& random, std::shared_ptr<spdlog::logger> logger, SeedSource shuffleSeeds = {});

    /// The sections, generated in list order.
    std::vector<LevelGenerationSettings> generationSections;
    /// Rule difficulty (how many elements a rule asks for) → the rules of that difficulty.
    std::map<std::int32_t, Rules> rulesDictionary;

    /// One level asset per number of every enabled section whose startLevel is not above its endLevel, in order.
    /// Throws std::invalid_argument, before the level's first log line, when a section lists an element without
    /// its asset (among its elements or its additional elements): the data is broken and nothing can be made of it.
    [[nodiscard]] std::vector<std::shared_ptr<const LevelConfigurationSo>> GenerateLevels();
    /// Does nothing: the rule dictionary is filled from the settings' rules.
    void AddRules();

    /// Splits `totalDifficulty` between `elementTypes`: equal shares each moved by up to ±`tolerance`.
    [[nodiscard]] std::map<ElementType, float>
    DistributeDifficulty(float totalDifficulty, const std::vector<ElementType>& elementTypes, float tolerance);
    /// The mandatory rules plus rules drawn until their difficulties add up to `amountOfElements` (at most 1000
    /// draws), shuffled. A drawn rule is kept only when every type it asks for is in `tmpAmounts` or among
    /// `tmpAdditional` (the first such entry is moved into `tmpAmounts`), none is in `ignoredTypes`, and it names
    /// one type when `simpleRules` is set. Adds what the kept rules ask for to `tmpAmounts`.
    [[nodiscard]] Rules PickRulesForSection(const LevelGenerationSettings& section, Amounts& tmpAmounts,
                                            LevelElements& tmpAdditional, float amountOfElements,
                                            const std::vector<ElementType>& ignoredTypes, bool simpleRules);
    /// Moves parrot rules among the first three to the middle of the list; returns the same list.
    static Rules& OrderParrotRulesLast(Rules& rules);
    /// Shuffles the list with a freshly seeded generator; returns the same list.
    Rules& ShuffleGameRules(Rules& rules);

private:
    std::shared_ptr<const LevelConfiguration> GenerateLevel(const LevelGenerationSettings& section, std::int32_t level);

    GameRandom& _random;
    std::shared_ptr<spdlog::logger> _logger;
    SeedSource _shuffleSeeds;
};

} // namespace game
