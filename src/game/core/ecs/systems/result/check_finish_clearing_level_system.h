#pragma once
// A delivery count changed: the level is won once every element it places has been delivered as often.
#include "game/core/ecs/system_base.h"

#include <vector>

namespace game {

/// Reactive on the Statistic context's CompletedAmount (added or replaced). For the level entity (the Game entity
/// with CollectRules), every entry of its level's element list must have a statistic entity of its element type
/// whose CompletedAmount reaches the entry's amount; then the level entity gets WinCondition. Applies to every
/// level whatever its goal; a missing statistic entity counts as not delivered yet. On an endless level (Infinity)
/// an element that none of the level's rules names is left out, as it can never be delivered there.
class CheckFinishClearingLevelSystem final : public engine::ecs::ReactiveSystem<StatisticEntity> {
public:
    explicit CheckFinishClearingLevelSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(StatisticEntity&) override { return true; }
    void executeCollected(std::vector<StatisticEntity*>& entities) override;

private:
    StatisticContext& _statistics;
    engine::ecs::Group<GameEntity>& _levels;
};

} // namespace game
