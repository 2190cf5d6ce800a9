#pragma once
// Publishes the session gold to the score readout whenever it changes.
#include "game/core/ecs/system_base.h"

#include <vector>

namespace game {

/// Reactive on the Statistic context: ScoreAmount added or replaced on the session statistic. The level entity's
/// ReactiveScore (when one exists) is set to the new gold with forced notification.
class ChangeScoreSystem final : public engine::ecs::ReactiveSystem<StatisticEntity> {
public:
    explicit ChangeScoreSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(StatisticEntity& entity) override { return entity.isSessionStatistic(); }
    void executeCollected(std::vector<StatisticEntity*>& entities) override;

private:
    engine::ecs::Group<GameEntity>& _readouts;
};

} // namespace game
