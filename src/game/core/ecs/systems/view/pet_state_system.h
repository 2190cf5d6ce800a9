#pragma once
#include "game/core/ecs/system_base.h"

namespace game {

/// Each tick derives every animal's PetState from its flags and speed, first match winning: Disappear, Shock,
/// Angry, in the water (InWaterMove when faster than kMoveSpeed, else InWaterIdle), InFlight, Move when faster
/// than kMoveSpeed, else Idle. State is replaced only when the derived value differs, so its watchers run on
/// changes only.
/// (reactive on Game; trigger: Tick; —)
class PetStateSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    /// An animal counts as moving above this speed.
    static constexpr float kMoveSpeed = 0.01f;

    explicit PetStateSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    /// The state `pet` shows now (it must have Velocity).
    static PetState Derive(const ElementEntity& pet);
    /// The same, for a pet moving at `speed` (its Velocity).
    static PetState Derive(const ElementEntity& pet, float speed);

protected:
    bool filter(GameEntity&) override { return true; }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _pets;
};

} // namespace game
