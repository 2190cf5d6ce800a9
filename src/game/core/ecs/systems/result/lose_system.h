#pragma once
// Carries out a lost level: pause, result record, analytics, the lose popup, and the restart.
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/result/level_outcome.h"
#include "game/core/game/pause_service.h"

#include <memory>
#include <vector>

namespace game {

class GameAnalyticService;
class GameRewardService;
class IGamePopupService;
class IGameUIController;
class LevelService;
class SessionProgressSaver;

/// Reactive on the level entity's LoseCondition (added), for entities with LevelConfiguration; a pause trigger.
/// Pauses the game, reports the level ("lose", with the level's gold and black cats), hides the interface and
/// opens the lose popup with the level's figures, the plain restart (clears the water and repairs the boat to at
/// least 1 health point) and the restore-health, pay-for-health and tutorial offers (each clears the water and
/// restarts; the offers repair the boat themselves).
class LoseSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public IConstructable, public IPauseTrigger {
public:
    explicit LoseSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Needs LevelService, GameRewardService and PauseService; the popups, the interface and the analytics are
    /// optional.
    void Construct(engine::di::Container& container) override;

    /// The level entity's own level again, set as its LevelConfiguration; shows the interface and resumes with
    /// this system as the trigger.
    void RestartLevel(GameEntity& level);

protected:
    bool filter(GameEntity& entity) override { return entity.hasLevelConfiguration(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    void lose(GameEntity& level);

    engine::ecs::Group<ElementEntity>& _levelElements;
    engine::ecs::Group<ElementEntity>& _boats;
    LevelOutcomeStatistics _statistics;
    std::shared_ptr<LevelService> _levelService;
    std::shared_ptr<IGamePopupService> _gamePopupService;
    std::shared_ptr<IGameUIController> _gameUIController;
    std::shared_ptr<GameRewardService> _gameRewardService;
    std::shared_ptr<GameAnalyticService> _gameAnalyticService;
    std::shared_ptr<PauseService> _pauseService;
    std::shared_ptr<SessionProgressSaver> _progressSaver;
};

} // namespace game
