#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// When a slot completes, marks the boat SlotIsCompleted once every enabled slot is completed. A boat with
/// ForceAttack (a wrong element was seated) completes all its enabled slots at once instead of waiting.
/// (reactive on Element; trigger: SlotIsCompleted added; has BoatSlot)
class CheckIsBoatSlotsCompleted final : public engine::ecs::ReactiveSystem<ElementEntity> {
public:
    explicit CheckIsBoatSlotsCompleted(LazyResolve<IEcsContextHandler>& contextHandler);

protected:
    bool filter(ElementEntity& entity) override;
    void executeCollected(std::vector<ElementEntity*>& entities) override;

private:
    engine::ecs::Group<ElementEntity>* _boat;
    engine::ecs::Group<ElementEntity>* _enabledSlots;
};

} // namespace game
