#pragma once
#include "engine/rx/reactive_property.h"
#include "game/core/ecs/system_base.h"

#include <memory>
#include <vector>

namespace game {

class GameAnalyticService;
class TutorialService;
struct TutorialData;

/// Reactive on the level entity's WinCondition (added), for entities with CurrentTutorials. Every attached
/// tutorial whose check passes (TutorialService::TryCompleteTutorial, which saves it) leaves CurrentTutorials,
/// undoes its set-up and pays its reward (TutorialData::Complete), raises TUTORIAL_FINISHED and is reported as
/// "Tutorial_Completed". Tutorials that are not ready stay attached for later levels.
class FinishTutorialSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public IConstructable {
public:
    /// Process-wide on purpose: set to true when a win completes a tutorial; the win outcome reads it for its
    /// record and sets it back to false. Subscribers get the current value at once and then every change.
    static inline engine::rx::ReactiveProperty<bool> TUTORIAL_FINISHED{false};

    explicit FinishTutorialSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Needs TutorialService; analytics (GameAnalyticService) are optional.
    void Construct(engine::di::Container& container) override;

protected:
    bool filter(GameEntity& entity) override { return entity.hasCurrentTutorials(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    LazyResolve<IEcsContextHandler>& _contextHandler;
    std::shared_ptr<TutorialService> _tutorialService;
    std::shared_ptr<GameAnalyticService> _gameAnalyticService;
    std::vector<std::shared_ptr<const TutorialData>> _tutorials; // reused copy of the set being walked
};

} // namespace game
