#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Seats a freshly linked element: its slot stops waiting and starts processing, and the element leaves the
/// water (no longer movable, colliding, floating or pulled).
/// (reactive on Element; trigger: has both ControlledElementIndex and BoatSlot; has WaitingSlot and
/// ControlledElementIndex)
class StartCollectElementIntoSpotSystem final : public engine::ecs::ReactiveSystem<ElementEntity> {
public:
    explicit StartCollectElementIntoSpotSystem(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(ElementEntity& entity) override;
    void executeCollected(std::vector<ElementEntity*>& entities) override;

private:
    ElementContext* _context;
};

} // namespace game
