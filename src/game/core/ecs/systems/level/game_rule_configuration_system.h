#pragma once
#include "game/components/enums.h"
#include "game/core/ecs/system_base.h"

#include <memory>
#include <utility>
#include <vector>

namespace game {

struct ElementConfiguration;
struct GameRule;

/// Picks the level's next rule whenever the level entity's RuleQueue is set. Rules are tried in queue order;
/// one that the elements on the water (plus pending spawns) cannot satisfy is dropped for the rest of the
/// attempt, a chosen one goes back to the end of the queue. When no rule can be satisfied, a last rule is made
/// of whatever is left; when nothing is left, the level is won (WinCondition).
class GameRuleConfigurationSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    /// Element type → count, in the order the types were first counted.
    using Availability = std::vector<std::pair<ElementType, int>>;
    /// A published rule: one configuration per element asked for ({Cat: 2, Dog: 1} is Cat, Cat, Dog).
    using RuleList = std::vector<std::shared_ptr<const ElementConfiguration>>;

    explicit GameRuleConfigurationSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    /// Adds one to the count of `elementType`, appending it with count 0 first when it is new.
    static void TryAddElements(Availability& possibleElements, ElementType elementType);
    /// Publishes `elementConfigurations` as the current rule: FirstLevelRule off, ReactiveRules refilled with the
    /// list (one reset, then one add per entry, so observers hear about it even when nothing changed), and
    /// ActiveRules replaced with the list.
    static void SetupRule(GameEntity& gameEntity, const RuleList& elementConfigurations);

protected:
    /// Only the level entity (it has LevelConfiguration) picks rules.
    bool filter(GameEntity& entity) override;
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    void countAvailableElements();
    [[nodiscard]] int availableCount(ElementType type) const;
    void pickRule(GameEntity& level);
    void publishLastRule(GameEntity& level, const std::shared_ptr<const GameRule>& lastTakenRule);

    engine::ecs::Group<ElementEntity>& _elementGroup;
    engine::ecs::Group<GameEntity>& _neededElementGroup;
    Availability _available;
    std::vector<std::shared_ptr<const ElementConfiguration>> _lastRuleOrder;
};

} // namespace game
