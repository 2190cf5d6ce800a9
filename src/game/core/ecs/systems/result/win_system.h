#pragma once
// Carries out a won level: pause, result record, analytics, the win popup, and the move to the next level.
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/result/level_outcome.h"
#include "game/core/game/pause_service.h"

#include <memory>
#include <vector>

namespace game {

class GameAnalyticService;
class GameRandom;
class GameRewardService;
class GameStatService;
class IGamePopupService;
class IGameUIController;
class ISoundService;
class LevelService;
class SessionProgressSaver;

/// Reactive on the level entity's WinPrepared (added), for entities with LevelConfiguration; a pause trigger.
/// A goal with automatic continue moves straight on (no popup, no analytics, nothing saved, elements kept).
/// Otherwise: the level number is saved as completed, the game pauses, the interface hides, the level is
/// reported ("win") and the win popup opens with the level's and the session's figures, the plain next-level
/// action (clears the water first) and the restore-health and gold offers (which keep the elements); a tutorial
/// completed by this win is reported in the record, and its flag is cleared.
class WinSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public IConstructable, public IPauseTrigger {
public:
    explicit WinSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Needs LevelService, GameRewardService, GameStatService, PauseService and GameRandom; the popups, the
    /// interface, the analytics and the sound are optional.
    void Construct(engine::di::Container& container) override;

    /// The level after the level entity's (the last level replays), set as its LevelConfiguration; shows the
    /// interface, resumes with this system as the trigger and starts an arena track.
    void NextLevel(GameEntity& level);

protected:
    bool filter(GameEntity& entity) override { return entity.hasLevelConfiguration(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    void win(GameEntity& level);

    engine::ecs::Group<ElementEntity>& _levelElements;
    LevelOutcomeStatistics _statistics;
    std::shared_ptr<LevelService> _levelService;
    std::shared_ptr<IGamePopupService> _gamePopupService;
    std::shared_ptr<IGameUIController> _gameUIController;
    std::shared_ptr<GameRewardService> _gameRewardService;
    std::shared_ptr<GameStatService> _gameStatService;
    std::shared_ptr<GameAnalyticService> _gameAnalyticService;
    std::shared_ptr<ISoundService> _soundService;
    std::shared_ptr<PauseService> _pauseService;
    std::shared_ptr<SessionProgressSaver> _progressSaver;
    std::shared_ptr<GameRandom> _random;
};

} // namespace game
