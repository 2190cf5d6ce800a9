#pragma once
// The boat broke: the level is lost.
#include "game/core/ecs/system_base.h"

#include <vector>

namespace game {

/// Reactive on the boat coming to have both PlayerMarker and MakeBroken (or either being replaced while it has
/// both), while a level entity (the Game entity with CollectRules) exists: that entity gets LoseCondition.
class BrokenLoseConditionalSystem final : public engine::ecs::ReactiveSystem<ElementEntity> {
public:
    explicit BrokenLoseConditionalSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(ElementEntity&) override { return !_levels.empty(); }
    void executeCollected(std::vector<ElementEntity*>& entities) override;

private:
    engine::ecs::Group<GameEntity>& _levels;
};

} // namespace game
