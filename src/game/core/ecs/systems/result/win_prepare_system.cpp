#include "game/core/ecs/systems/result/win_prepare_system.h"

#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "game/core/ui/i_game_ui_controller.h"

namespace game {
namespace {

// Touches nothing of the system, so the system may go away while it waits (it cancels the token then). The
// entity is checked by its creation index: a destroyed entity may come back from the pool as another one.
engine::tasks::Task<void> prepareAfterEffect(engine::tasks::Scheduler& scheduler,
                                             engine::tasks::CancellationToken token, GameEntity* level,
                                             int creationIndex) {
    co_await scheduler.delay(WinPrepareSystem::kWinEffectSeconds, engine::tasks::TimeKind::Scaled, token);
    if (token.isCancellationRequested()) co_return;
    if (level->isEnabled() && level->creationIndex() == creationIndex) level->isWinPrepared(true);
}

} // namespace

WinPrepareSystem::WinPrepareSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::WinCondition().added()})) {}

WinPrepareSystem::~WinPrepareSystem() { _lifetime.cancel(); }

void WinPrepareSystem::Construct(engine::di::Container& container) {
    _gameUIController = container.tryResolve<IGameUIController>();
    _scheduler = container.resolve<engine::tasks::Scheduler>();
}

void WinPrepareSystem::executeCollected(std::vector<GameEntity*>& entities) {
    for (GameEntity* level : entities) {
        if (_gameUIController) _gameUIController->ShowWinEffect();
        prepareAfterEffect(*_scheduler, _lifetime.token(), level, level->creationIndex()).forget();
    }
}

} // namespace game
