#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Each tick, puts every carried element on its seat: the element's Position becomes the world position of its
/// slot's view. The write is made in place and raises no component event.
/// (reactive on Game; trigger: Tick)
class FollowElementViewSlotSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit FollowElementViewSlotSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(GameEntity&) override { return true; }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    ElementContext* _context;
    engine::ecs::Group<ElementEntity>* _slots;
};

} // namespace game
