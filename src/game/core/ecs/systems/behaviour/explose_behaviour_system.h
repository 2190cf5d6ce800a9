#pragma once
// Every frame: carries out the explosions of a wrong delivery, which throw the boat's elements away from it.
#include "game/core/ecs/system_base.h"

#include <memory>
#include <vector>

namespace game {

class GameConfigurationService;
class GameRandom;

/// For each behaviour entity with Explose: the receiver is turned away from the sender (the boat) and gets the
/// configured explosion force along that direction; a nearly stopped receiver (speed below 1.5) is hit with
/// force 40 instead and its current top speed is raised, up to its MaxSpeed. Cleanup destroys every explosion
/// entity. Created without arguments; everything it needs comes through Construct.
class ExploseBehaviourSystem final : public engine::ecs::IExecuteSystem,
                                     public engine::ecs::ICleanupSystem,
                                     public IConstructable {
public:
    ExploseBehaviourSystem() = default;

    /// Resolves the context handle, the game configuration and the run's random generator, and builds the group.
    void Construct(engine::di::Container& container) override;
    void execute() override;
    void cleanup() override;

    /// Speed below which an element counts as nearly stopped.
    static constexpr float kSlowSpeed = 1.5f;
    /// Force used on a nearly stopped element.
    static constexpr float kSlowForce = 40.0f;

private:
    ElementContext* _elements = nullptr;
    engine::ecs::Group<GameEntity>* _explosions = nullptr;
    std::shared_ptr<GameConfigurationService> _configuration;
    std::shared_ptr<GameRandom> _random;
};

} // namespace game
