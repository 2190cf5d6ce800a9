#include "game/core/ecs/systems/level/game_rule_configuration_system.h"

#include "engine/rx/reactive_collection.h"
#include "game/core/configuration/game_configuration.h"
#include "game/core/configuration/level_configuration.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game {

namespace {

/// The configuration the level uses for `type`; a rule naming a type the level does not place is a data error.
const std::shared_ptr<const ElementConfiguration>& levelElementOf(const LevelConfiguration& level, ElementType type) {
    const LevelElementConfiguration* element = level.FindLevelElement(type);
    if (element == nullptr)
        throw std::logic_error("Level " + std::to_string(level.level) + " has no element " +
                               std::string(toString(type)) + " that its rules or its water ask for");
    return element->elementConfiguration;
}

} // namespace

GameRuleConfigurationSystem::GameRuleConfigurationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::RuleQueue().added()})),
      _elementGroup(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::ElementType())),
      _neededElementGroup(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::NeededElementType())) {}

void GameRuleConfigurationSystem::TryAddElements(Availability& possibleElements, ElementType elementType) {
    auto it = std::find_if(possibleElements.begin(), possibleElements.end(),
                           [elementType](const auto& entry) { return entry.first == elementType; });
    if (it == possibleElements.end())
        it = possibleElements.insert(possibleElements.end(), {elementType, 0});
    ++it->second;
}

void GameRuleConfigurationSystem::SetupRule(GameEntity& gameEntity, const RuleList& elementConfigurations) {
    gameEntity.isFirstLevelRule(false);
    if (gameEntity.hasReactiveRules() && gameEntity.reactiveRules().Value) {
        auto& published = *gameEntity.reactiveRules().Value;
        published.clear();
        for (const auto& configuration : elementConfigurations)
            published.add(configuration);
    } else {
        gameEntity.ReplaceReactiveRules(
            std::make_shared<engine::rx::ReactiveCollection<std::shared_ptr<const ElementConfiguration>>>(
                elementConfigurations));
    }
    gameEntity.ReplaceActiveRules(elementConfigurations);
}

bool GameRuleConfigurationSystem::filter(GameEntity& entity) {
    return entity.hasLevelConfiguration();
}

void GameRuleConfigurationSystem::executeCollected(std::vector<GameEntity*>& entities) {
    countAvailableElements();
    for (GameEntity* level : entities)
        pickRule(*level);
}

void GameRuleConfigurationSystem::countAvailableElements() {
    _available.clear();
    for (ElementEntity* element : _elementGroup)
        TryAddElements(_available, element->elementType().Value);
    for (GameEntity* pending : _neededElementGroup)
        TryAddElements(_available, pending->neededElementType().Value);
}

int GameRuleConfigurationSystem::availableCount(ElementType type) const {
    for (const auto& [availableType, count] : _available)
        if (availableType == type)
            return count;
    return 0;
}

void GameRuleConfigurationSystem::pickRule(GameEntity& level) {
    auto& queue = level.ruleQueue().Value;
    // An empty queue only follows a won level; the published rule stays as it is until the next set-up.
    if (queue.empty())
        return;
    const LevelConfiguration& configuration = *level.levelConfiguration().Value;
    std::shared_ptr<const GameRule> rule;
    while (!queue.empty()) {
        rule = queue.front();
        queue.pop_front();
        bool feasible = true;
        RuleList list;
        for (const auto& [type, count] : rule->scoreConditions) {
            const auto& elementConfiguration = levelElementOf(configuration, type);
            if (availableCount(type) < count && !level.isFirstLevelRule())
                feasible = false;
            list.insert(list.end(), static_cast<std::size_t>(std::max(count, 0)), elementConfiguration);
        }
        if (feasible) {
            SetupRule(level, list);
            queue.push_back(rule);
            return;
        }
    }
    publishLastRule(level, rule);
}

void GameRuleConfigurationSystem::publishLastRule(GameEntity& level,
                                                  const std::shared_ptr<const GameRule>& lastTakenRule) {
    const LevelConfiguration& configuration = *level.levelConfiguration().Value;
    _lastRuleOrder.clear();
    for (const auto& [type, count] : _available) {
        const LevelElementConfiguration* element = configuration.FindLevelElement(type);
        // Something on the water that this level does not place (left from another level) cannot be asked for.
        if (element != nullptr)
            _lastRuleOrder.push_back(element->elementConfiguration);
    }
    std::stable_sort(_lastRuleOrder.begin(), _lastRuleOrder.end(),
                     [](const auto& a, const auto& b) { return a->LastRulePripority() < b->LastRulePripority(); });

    const std::size_t max = static_cast<std::size_t>(std::max(level.maxElementsInRule().Value, 0));
    RuleList main;
    RuleList pirates;
    for (const auto& elementConfiguration : _lastRuleOrder) {
        const int count = availableCount(elementConfiguration->elementType);
        for (int i = 0; i < count; ++i) {
            if (main.size() >= max)
                continue;
            if (elementConfiguration->elementType == ElementType::Cat_PIRATE)
                pirates.push_back(elementConfiguration);
            else
                main.push_back(elementConfiguration);
        }
    }
    _lastRuleOrder.clear();
    // A rule short of the usual size is the level's last rule; a rule of nothing but pirates always is, however
    // many of them there are, so its slots can complete once the water runs dry.
    if (main.size() < max)
        level.isLastRule(true);
    // Pirates make a rule of their own only when nothing else is left; then all of them count, as many as the boat
    // has seats: a rule for more would never fill and the level would never end.
    if (main.empty()) {
        main = std::move(pirates);
        if (main.size() > static_cast<std::size_t>(kMaxElementsInRule))
            main.resize(static_cast<std::size_t>(kMaxElementsInRule));
    }
    if (main.empty()) {
        level.isWinCondition(true);
        return;
    }
    level.ruleQueue().Value.push_back(lastTakenRule);
    SetupRule(level, main);
}

} // namespace game
