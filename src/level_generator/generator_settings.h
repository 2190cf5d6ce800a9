#pragma once
// The generator's settings file: the rules it may draw and its generation sections, checked as strictly as the
// game's own configuration, so that impossible settings stop the tool with the file and the setting named.
#include "game/core/configuration/config_json.h"
#include "game/core/configuration/game_configuration.h"
#include "level_generator/level_generation_settings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

/// What the settings file gives the generator.
struct GeneratorSettings {
    /// The sections in file order.
    std::vector<LevelGenerationSettings> generationSections;
    /// Every rule of the file's "rules" list, grouped by its difficulty (the number of elements it asks for).
    std::map<std::int32_t, std::vector<std::shared_ptr<const GameRuleSo>>> rulesDictionary;
    /// The settings file's name, as its errors give it.
    std::string file;
    /// For each section, the JSON pointer of its difficultyTolerance (of the section when the file leaves it out).
    std::vector<std::string> tolerancePointers;
};

/// Reads the settings; element and goal names refer to `configuration`. Throws ConfigError ("file: /pointer:
/// message") for a bad value, an unknown name, an enabled section whose startLevel is above its endLevel, enabled
/// sections that share level numbers, a file in which no section is enabled (nothing to generate), and an enabled
/// section with a level that cannot come out with rules whatever the draws: nothing to draw (no rules, no
/// ruleDifficulties, none of the rules fits the section, an amountCurve at 0) and no mandatoryRules, or an animal
/// left out of every level's rules (no rule asks for it, or the amountCurve leaves no room for all of them) while
/// difficultyTolerance is smaller than the spread that leaves.
/// `editRule`, when given, sees every rule of the "rules" list as it is read and returns the rule to use instead
/// (the tool's --set-rule); the checks apply to what it returns.
using RuleEdit = std::function<std::shared_ptr<const GameRuleSo>(std::shared_ptr<const GameRuleSo>)>;
GeneratorSettings readGeneratorSettings(const JsonDocument& document, const GameConfiguration& configuration,
                                        const RuleEdit& editRule = {});

/// After generating: throws ConfigError naming the difficultyTolerance of the section of the first level that was
/// left without rules because no attempt met the balance.
void checkLevelsSettled(const GeneratorSettings& settings,
                        const std::vector<std::shared_ptr<const LevelConfigurationSo>>& levels);

} // namespace game
