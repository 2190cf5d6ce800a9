#pragma once
#include "game/core/ecs/system_base.h"

#include <memory>

namespace game {

class IGameUIController;

/// The one-shot start of a level: once set-up has marked the level entity as waiting for the player, the boat
/// stops steering, the start screen is shown and the mark is cleared.
class WaitingPlayerMovementSystem final : public engine::ecs::IExecuteSystem, public IConstructable {
public:
    explicit WaitingPlayerMovementSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// The interface is optional (absent in headless runs).
    void Construct(engine::di::Container& container) override;
    /// For each level entity with WaitingBeforeUserInput: boat heading (0, 0), start screen, flag off.
    void execute() override;

private:
    engine::ecs::Group<GameEntity>& _waitingGroup;
    engine::ecs::Group<ElementEntity>& _boatGroup;
    std::shared_ptr<IGameUIController> _gameUIController;
    std::vector<GameEntity*> _buffer;
};

} // namespace game
