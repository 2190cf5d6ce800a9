/*
 * Builds level configurations from the enabled generation sections. A section's curves give each
 * level a target difficulty and a number of elements; the difficulty is split among the element
 * types once, while rules are redrawn until the amounts they ask for are balanced enough. Those
 * amounts decide which section elements the level holds, and a type's part of the difficulty
 * divided by its amount sets the start impulse. Rule draws and difficulty shares use the one
 * `_random`, so a level depends on those generated before it, while shuffles take their seeds from
 * a separate source.
 */
#include "level_generator/level_generator_so.h"

#include "game/core/util/game_random.h"
#include "level_generator/element_types.h"

#include <spdlog/logger.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

namespace game {
namespace {

// Rejected draws count too, so a section whose rules never fit still comes to an end.
constexpr int kMaxRuleDraws = 1000;
constexpr int kMaxAttempts = 100;

bool namesParrots(const GameRuleSo& rule) {
    const auto& conditions = rule.gameRule->scoreConditions;
    return std::any_of(conditions.begin(), conditions.end(),
                       [](const ScoreCondition& c) { return c.first == ElementType::Parrot; });
}

/// A section's element lists must name their assets: a level cannot be made of an element that is not there.
void requireAssets(const LevelGenerationSettings& section) {
    // Checking both lists up front lets GenerateLevel dereference their entries without null
    // checks of its own.
    auto broken = [&section](const char* list, std::size_t index) {
        return std::invalid_argument("generation section " + std::to_string(section.startLevel) + "-" +
                                     std::to_string(section.endLevel) + ": entry " + std::to_string(index) + " of " +
                                     list + " has no element asset");
    };
    for (std::size_t i = 0; i < section.elementConfigurationSo.size(); ++i)
        if (!section.elementConfigurationSo[i])
            throw broken("elementConfigurationSo", i);
    for (std::size_t i = 0; i < section.additionalElements.size(); ++i)
        if (!section.additionalElements[i] || !section.additionalElements[i]->elementConfiguration)
            throw broken("additionalElements", i);
}

std::uint32_t clockSeed() {
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

// An empty seed source falls back to the clock, so rule order can be reproduced only when the
// caller supplies repeatable seeds.
LevelGeneratorSo::LevelGeneratorSo(GameRandom& random, std::shared_ptr<spdlog::logger> logger, SeedSource shuffleSeeds)
    : _random(random), _logger(std::move(logger)), _shuffleSeeds(shuffleSeeds ? std::move(shuffleSeeds) : clockSeed) {}

std::map<ElementType, float> LevelGeneratorSo::DistributeDifficulty(float totalDifficulty,
                                                                    const std::vector<ElementType>& elementTypes,
                                                                    float tolerance) {
    std::map<ElementType, float> result;
    if (elementTypes.empty()) {
        _logger->warn("DistributeDifficulty: нет типов, возвращаем пустой словарь.");
        return result;
    }
    const float equalShare = 1.0f / static_cast<float>(elementTypes.size());
    std::vector<float> shares;
    shares.reserve(elementTypes.size());
    float sum = 0.0f;
    for (std::size_t i = 0; i < elementTypes.size(); ++i) {
        // With many types the shift can exceed the equal share: ten types start at 0.1, and a
        // shift of -0.15 would make the share negative without the clamp.
        const float share = std::clamp(equalShare + _random.Range(-tolerance, tolerance), 0.0f, 1.0f);
        shares.push_back(share);
        sum += share;
    }
    for (std::size_t i = 0; i < elementTypes.size(); ++i) {
        // Every share clamped to 0 leaves nothing to weigh by: split equally instead of dividing by zero.
        const float weight = sum > 0.0f ? shares[i] / sum : equalShare;
        result[elementTypes[i]] = weight * totalDifficulty;
    }
    return result;
}

// Mandatory rules go in unfiltered and do not count towards amountOfElements. Rules are then drawn
// until their summed difficulty reaches it, possibly overshooting: for 7, draws of 3, 3 and 3 stop
// at 9. tmpAmounts and tmpAdditional are changed in place, so each call needs fresh copies.
LevelGeneratorSo::Rules LevelGeneratorSo::PickRulesForSection(const LevelGenerationSettings& section,
                                                              Amounts& tmpAmounts, LevelElements& tmpAdditional,
                                                              float amountOfElements,
                                                              const std::vector<ElementType>& ignoredTypes,
                                                              bool simpleRules) {
    Rules result(section.mandatoryRules.begin(), section.mandatoryRules.end());
    if (amountOfElements > 0.0f) {
        std::int32_t sum = 0;
        for (int draw = 1; draw <= kMaxRuleDraws; ++draw) {
            const std::int32_t difficulty = section.GetRandomRuleDifficulty(_random, *_logger);
            // A drawn difficulty that has no rules ends the drawing instead of causing a redraw;
            // the rules gathered so far are kept.
            const auto entry = rulesDictionary.find(difficulty);
            if (entry == rulesDictionary.end() || entry->second.empty())
                break;
            const Rules& candidates = entry->second;
            const auto& rule =
                candidates[static_cast<std::size_t>(_random.Range(0, static_cast<int>(candidates.size())))];
            const bool valid = !simpleRules || rule->gameRule->IsSimpleRule();

            bool rejected = false;
            for (const auto& [type, amount] : rule->gameRule->scoreConditions) {
                if (contains(ignoredTypes, type)) {
                    rejected = true;
                    break;
                }
                // A type counts as allowed once it has a key here, even at amount 0, which is how
                // GenerateLevel passes in the section's own types.
                if (tmpAmounts.contains(type))
                    continue;
                const auto additional = std::find_if(tmpAdditional.begin(), tmpAdditional.end(), [&](const auto& e) {
                    return e && e->elementConfiguration && e->elementConfiguration->elementType == type;
                });
                if (additional == tmpAdditional.end()) {
                    rejected = true;
                    break;
                }
                // The amount has to be read first, because the erase invalidates `additional`.
                tmpAmounts[type] = (*additional)->amount;
                tmpAdditional.erase(additional);
            }
            if (rejected || !valid)
                continue;
            // Nothing removes a chosen rule from the candidates, so the same rule can appear
            // several times in a level.
            result.push_back(rule);
            if (draw == kMaxRuleDraws)
                break;
            sum += difficulty;
            if (static_cast<float>(sum) >= amountOfElements)
                break;
        }
    }
    // Without the shuffle the mandatory rules would always stand in front of the drawn ones.
    ShuffleGameRules(result);
    // Amounts are added up here, after drawing, so that mandatory rules count as well; a type they
    // bring in that has no key yet starts from 0.
    for (const auto& rule : result)
        for (const auto& [type, amount] : rule->gameRule->scoreConditions)
            tmpAmounts[type] += amount;
    return result;
}

// Looks at the first three places and moves a rule that names Parrot from there to the middle of
// the list. With five rules and such a rule in front, four remain after the erase and it goes back
// in at index 2, the third place.
LevelGeneratorSo::Rules& LevelGeneratorSo::OrderParrotRulesLast(Rules& rules) {
    for (std::size_t index : {std::size_t{2}, std::size_t{1}, std::size_t{0}}) {
        if (index >= rules.size() || !namesParrots(*rules[index]))
            continue;
        // The copy keeps the rule alive through the erase, and the middle is measured on the
        // shortened list.
        auto rule = rules[index];
        rules.erase(rules.begin() + static_cast<std::ptrdiff_t>(index));
        rules.insert(rules.begin() + static_cast<std::ptrdiff_t>(rules.size() / 2), std::move(rule));
    }
    return rules;
}

// Swaps each place with a random one from itself to the end, which makes all orders equally
// likely. An empty list never enters the loop, so size() - 1 cannot wrap around. Every call takes
// one new seed.
LevelGeneratorSo::Rules& LevelGeneratorSo::ShuffleGameRules(Rules& rules) {
    std::mt19937 shuffle(_shuffleSeeds());
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const std::size_t j = std::uniform_int_distribution<std::size_t>(i, rules.size() - 1)(shuffle);
        std::swap(rules[i], rules[j]);
    }
    return rules;
}

// Sections are handled in list order and their levels in ascending order. Skipped sections are
// passed over before requireAssets, so a missing asset in a disabled section does not throw.
std::vector<std::shared_ptr<const LevelConfigurationSo>> LevelGeneratorSo::GenerateLevels() {
    std::vector<std::shared_ptr<const LevelConfigurationSo>> results;
    for (const auto& section : generationSections) {
        if (!section.isEnabled || section.startLevel > section.endLevel)
            continue;
        requireAssets(section);
        for (std::int32_t level = section.startLevel; level <= section.endLevel; ++level)
            results.push_back(std::make_shared<const LevelConfigurationSo>(GenerateLevel(section, level)));
    }
    _logger->info("Сгенерировано уровней: {}", results.size());
    return results;
}

void LevelGeneratorSo::AddRules() {}

std::shared_ptr<const LevelConfiguration> LevelGeneratorSo::GenerateLevel(const LevelGenerationSettings& section,
                                                                          std::int32_t level) {
    _logger->info("Генерация уровня {} в секции {}-{}", level, section.startLevel, section.endLevel);
    const float position = static_cast<float>(level - section.startLevel);
    const float difficulty = section.difficultyCurve.Evaluate(position);
    const float amountOfElements = section.amountCurve.Evaluate(position);
    const float middle = section.CalculateMiddleDifficulty();

    // `types` receives parts of the difficulty, while `base` gives each section type a zero entry
    // so that a type no rule asks for still counts in the balance check.
    std::vector<ElementType> types;
    Amounts base;
    for (const auto& element : section.elementConfigurationSo) {
        addUnique(types, element->elementType);
        base[element->elementType] = 0;
    }
    std::vector<ElementType> additionalTypes;
    for (const auto& entry : section.additionalElements) {
        addUnique(types, entry->elementConfiguration->elementType);
        addUnique(additionalTypes, entry->elementConfiguration->elementType);
    }

    // Counts list entries, not distinct types. With mapScale 2, difficulty 10, middle 4 and 3
    // entries, the target is 4 * (10 - 3) = 28. It can fall below 0; the start impulses are then
    // held up by MinElementSpeed.
    const float entries = static_cast<float>(section.elementConfigurationSo.size() + section.additionalElements.size());
    const float target = section.mapScale * section.mapScale * (difficulty - 0.25f * middle * entries);
    const auto distribution = DistributeDifficulty(target, types, section.distributionFactor);

    Rules rules;
    Amounts amounts;
    // `attempt` counts failures; the loop ends at the first balanced draw or at the
    // kMaxAttempts-th failure. The difficulty distribution above is not redrawn between attempts.
    for (int attempt = 0;;) {
        amounts = base;
        LevelElements additional = section.additionalElements;
        rules =
            PickRulesForSection(section, amounts, additional, amountOfElements, additionalTypes, section.simpleRules);
        std::int32_t total = 0;
        for (const auto& entry : amounts)
            total += entry.second;
        // Handled apart because the shares below divide by the total.
        if (total == 0) {
            ++attempt;
            _logger->info("Попытка {}: total=0, пробуем заново.", attempt);
        } else {
            // Amounts 6 and 2 give shares 0.75 and 0.25, a spread of 0.5, while 6, 4 and 0 give
            // 0.6. A single type has spread 0 and always passes.
            float largest = 0.0f;
            float smallest = 1.0f;
            for (const auto& entry : amounts) {
                const float share = static_cast<float>(entry.second) / static_cast<float>(total);
                largest = std::max(largest, share);
                smallest = std::min(smallest, share);
            }
            const float spread = largest - smallest;
            if (spread <= section.difficultyTolerance)
                break;
            ++attempt;
            _logger->info("Попытка {}, difference={}, > {}, пробуем ещё.", attempt, spread,
                          section.difficultyTolerance);
        }
        // Giving up drops the mandatory rules too, and the zero amounts leave the level with
        // nothing but its additional elements.
        if (attempt >= kMaxAttempts) {
            _logger->warn("Не удалось соблюсти разброс, берём базовый пустой результат");
            rules.clear();
            amounts = base;
            break;
        }
    }

    LevelElements elements;
    for (const auto& element : section.elementConfigurationSo) {
        // Skipping zero amounts also keeps the division below valid. A part of 12 over 4 elements
        // gives impulse 3; over 40 it would be 0.3, and a MinElementSpeed of 0.5 applies instead.
        const std::int32_t amount = amounts[element->elementType];
        if (amount == 0)
            continue;
        auto entry = std::make_shared<LevelElementConfiguration>();
        entry->SetElementConfiguration(element);
        entry->SetAmount(amount);
        const auto share = distribution.find(element->elementType);
        entry->SetStartedImplulse(share != distribution.end()
                                      ? std::max(share->second / static_cast<float>(amount), section.MinElementSpeed)
                                      : section.MinElementSpeed);
        elements.push_back(std::move(entry));
    }
    // These keep their configured amount and impulse. Their types still took part in the
    // distribution, which lowers what the section's other types receive.
    elements.insert(elements.end(), section.additionalElements.begin(), section.additionalElements.end());

    auto configuration = std::make_shared<LevelConfiguration>();
    configuration->SetLevel(level);
    configuration->SetLevelName("Basic level");
    configuration->SetLevelElements(std::move(elements));
    // The reordering works on `rules` itself and returns a reference to it, so the move empties
    // the local list, which is not used again.
    configuration->SetGameRules(std::move(OrderParrotRulesLast(rules)));
    configuration->SetLevelGoalSo(section.levelGoalSo);
    configuration->SetLevelElementSize(section.levelElementSize);
    configuration->SetMapScale(section.mapScale);
    return configuration;
}

} // namespace game
