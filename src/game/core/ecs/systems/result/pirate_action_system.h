#pragma once
// A pirate boarded the boat: the game pauses and the player either pays the boarding in gold or restarts.
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/result/level_outcome.h"
#include "game/core/game/pause_service.h"

#include <memory>
#include <vector>

namespace game {

class GameAnalyticService;
class GameElementFactory;
class GameRewardService;
class IGamePopupService;
class IGameUIController;
class LevelService;
class SessionProgressSaver;
struct PirateConfiguration;

/// Every frame, paused or not; a pause trigger. Each boarding pirate (Behaviour, Pirate and MakeAttack) is handled
/// once: MakeAttack comes off, the game pauses, the interface hides, the session and the level each count one
/// black cat, and the pirate popup opens with a pay action (only when the session gold reaches the pirate's
/// boarding cost) and the restart offer (the lost level is reported, then the level restarts).
class PirateActionSystem final : public engine::ecs::IExecuteSystem, public IConstructable, public IPauseTrigger {
public:
    /// Ticks the boat stays invulnerable after paying.
    static constexpr int kPaidInvulnerabilityTicks = 60;

    explicit PirateActionSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Needs LevelService, GameRewardService, GameElementFactory and PauseService; the popups, the interface and
    /// the analytics are optional.
    void Construct(engine::di::Container& container) override;

    void execute() override;

    /// Pays the boarding: the boat (if any) is invulnerable for kPaidInvulnerabilityTicks ticks, the session gold
    /// loses the cost, the interface shows and the game resumes with this system as the trigger.
    void PayCost(const PirateConfiguration& configuration, StatisticEntity& sessionStatistic);
    /// Clears the water and sets the level entity's own level again; shows the interface and resumes.
    void RestartLevel(GameEntity& level);

private:
    void board(ElementEntity& pirate);
    /// The lost-level record from the level statistic entity; nothing without one.
    void sendLostLevel();

    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _boardingPirates;
    engine::ecs::Group<ElementEntity>& _levelElements;
    engine::ecs::Group<ElementEntity>& _boats;
    engine::ecs::Group<GameEntity>& _levels;
    LevelOutcomeStatistics _statistics;
    std::vector<ElementEntity*> _buffer;
    std::shared_ptr<LevelService> _levelService;
    std::shared_ptr<IGamePopupService> _gamePopupService;
    std::shared_ptr<IGameUIController> _gameUIController;
    std::shared_ptr<GameRewardService> _gameRewardService;
    std::shared_ptr<GameElementFactory> _gameElementFactory;
    std::shared_ptr<PauseService> _pauseService;
    std::shared_ptr<SessionProgressSaver> _progressSaver;
    std::shared_ptr<GameAnalyticService> _gameAnalyticService;
};

} // namespace game
