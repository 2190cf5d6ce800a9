#pragma once
#include "game/core/ecs/system_base.h"

#include <memory>

namespace game {

class GameConfigurationService;

/// The spawning demand: every frame turns the level's element quotas into one pending spawn (a Game entity with
/// only NeededElementType) per element still missing. Missing = Amount − delivered − on the water − already
/// pending; delivered counts nothing in an endless level. A pirate entry asks for one pirate every frame. An
/// element with a special behaviour is only asked for when its behaviour allows it, asked again per element.
class PrepareNeededElementTypes final : public engine::ecs::IExecuteSystem, public IConstructable {
public:
    explicit PrepareNeededElementTypes(LazyResolve<IEcsContextHandler>& contextHandler);
    void Construct(engine::di::Container& container) override;
    void execute() override;

private:
    LazyResolve<IEcsContextHandler>& _contextHandler;
    std::shared_ptr<IEcsContextHandler> _handler;
    std::shared_ptr<GameConfigurationService> _gameConfigurationService;
    engine::ecs::Group<GameEntity>& _levels;
};

} // namespace game
