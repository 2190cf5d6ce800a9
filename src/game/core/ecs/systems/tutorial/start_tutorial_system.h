#pragma once
#include "game/core/ecs/system_base.h"

#include <memory>
#include <vector>

namespace game {

class TutorialService;

/// Reactive on the level entity's LevelConfiguration (added or replaced), for entities with CurrentTutorials.
/// Adds the level's open tutorials to CurrentTutorials (each at most once) and lets every tutorial of the set,
/// those carried over from earlier levels included, configure the level entity.
class StartTutorialSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public IConstructable {
public:
    explicit StartTutorialSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Needs TutorialService.
    void Construct(engine::di::Container& container) override;

protected:
    bool filter(GameEntity& entity) override { return entity.hasCurrentTutorials(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    std::shared_ptr<TutorialService> _tutorialService;
};

} // namespace game
