/*
 * Builds level configuration in memory, from single elements and rules up to a whole level, so
 * that a test can state its data in a line or two. level() sits on top: for each type it wraps a
 * new element() in placed(), adds a goal(), and takes rules the caller has already made with
 * rule(). The builders allocate new objects on every call, so two element() results of the same
 * type are different pointers. typesOf() turns a list of them back into plain types that compare
 * by value.
 */
#pragma once
// Hand-built level data for the level systems' tests.
#include "game/core/configuration/level_configuration.h"
#include "game/core/configuration/pirate_behaviour_configurer.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace game::testdata {

/// An element configuration of `type`; pirates get their behaviour and so the default last-rule priority (100).
inline std::shared_ptr<const ElementConfiguration> element(ElementType type) {
    auto configuration = std::make_shared<ElementConfiguration>();
    configuration->elementType = type;
    if (type == ElementType::Cat_PIRATE) {
        auto behaviour = std::make_shared<PirateSpecialBehaviourConfigurationSo>();
        behaviour->pirateBehaviourConfigurer =
            std::make_shared<PirateBehaviourConfigurer>(std::make_shared<PirateConfiguration>());
        auto special = std::make_shared<ElementSpecialConfiguration>();
        special->behaviourConfigurationSo = behaviour;
        configuration->elementSpecialConfiguration = special;
    }
    return configuration;
}

// Keeps the conditions in the order written, which shows in the published rule: {{Cat, 2}, {Dog,
// 1}} comes out of the picker as Cat, Cat, Dog.
inline std::shared_ptr<const GameRuleSo> rule(std::initializer_list<ScoreCondition> conditions) {
    auto gameRule = std::make_shared<GameRule>();
    gameRule->scoreConditions = conditions;
    auto asset = std::make_shared<GameRuleSo>();
    // The name is computed from the stored conditions, so they have to be assigned first.
    asset->name = GameRuleSo::ToNameString(gameRule->scoreConditions);
    asset->gameRule = gameRule;
    return asset;
}

inline std::shared_ptr<const LevelGoalSo> goal(LevelGoalType type, bool infinity = false, bool autoLeveling = false) {
    auto record = std::make_shared<LevelGoal>();
    record->levelGoalType = type;
    record->infinitySpawn = infinity;
    record->autoLeveling = autoLeveling;
    auto asset = std::make_shared<LevelGoalSo>();
    asset->levelGoal = record;
    return asset;
}

/// A level-element entry: `amount` of `configuration` starting with `impulse`.
inline std::shared_ptr<const LevelElementConfiguration> placed(std::shared_ptr<const ElementConfiguration> configuration,
                                                               std::int32_t amount, float impulse) {
    auto entry = std::make_shared<LevelElementConfiguration>();
    entry->elementConfiguration = std::move(configuration);
    entry->amount = amount;
    entry->startedImplulse = impulse;
    return entry;
}

/// A level placing `amount` of each type (impulse 1) with the given rules, in order.
inline std::shared_ptr<LevelConfiguration> level(std::initializer_list<ElementType> types,
                                                 std::vector<std::shared_ptr<const GameRuleSo>> rules, int amount = 3) {
    // Returned as non-const, unlike the smaller builders, so a test can still adjust the level
    // before handing it over.
    auto configuration = std::make_shared<LevelConfiguration>();
    configuration->level = 1;
    // The one amount applies to every type: two types with the default of 3 give two entries of 3
    // each.
    for (ElementType type : types) configuration->levelElements.push_back(placed(element(type), amount, 1.0f));
    configuration->gameRules = std::move(rules);
    configuration->levelGoalSo = goal(LevelGoalType::NONE);
    return configuration;
}

/// The types of a published rule, in order.
inline std::vector<ElementType> typesOf(const std::vector<std::shared_ptr<const ElementConfiguration>>& list) {
    std::vector<ElementType> types;
    // Entries are dereferenced unchecked, so the list must hold no null pointers.
    for (const auto& configuration : list)
        types.push_back(configuration->elementType);
    return types;
}

} // namespace game::testdata
