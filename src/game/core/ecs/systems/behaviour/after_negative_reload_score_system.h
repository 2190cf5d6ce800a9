#pragma once
// Once per tick: counts down the reloads of elements (a shock, the boat after a rule outcome) and runs what
// follows when one ends.
#include "game/core/ecs/system_base.h"

#include <vector>

namespace game {

/// Reactive on the level entity's Tick. Every element with ScoreReload t: when t − 1 ≤ 0 the reload is removed
/// and its ReloadCompleteAction (if any) runs with the element and is removed; otherwise it becomes t − 1.
class AfterNegativeReloadScoreSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AfterNegativeReloadScoreSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity&) override { return true; }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<ElementEntity>& _reloading;
    std::vector<ElementEntity*> _buffer;
};

} // namespace game
