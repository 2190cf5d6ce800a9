#pragma once
// Saves the session statistics to the disk when the application is paused or quits, and reports them to analytics.
#include "engine/core/application.h"
#include "engine/rx/disposable.h"
#include "game/analytics/i_analytics_manager.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/game/game_analytic_service.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/game/session_progress_saver.h"
#include "game/core/util/lazy_resolve.h"

#include <memory>

namespace game {

class ExitHandler {
public:
    /// Analytics may be null (nothing is sent then). `progressSaver` writes the session to the disk. Subscribes to
    /// the application's pause and quit events.
    ExitHandler(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler,
                std::shared_ptr<GameStatService> gameStatService, std::shared_ptr<IAnalyticsManager> analyticsManager,
                std::shared_ptr<GameAnalyticService> gameAnalyticService,
                std::shared_ptr<SessionProgressSaver> progressSaver, engine::core::Application& application);

    /// Quit: save to the disk, report the running level as exited, then the user properties.
    void OnApplicationQuit();
    /// Pause (not resume): save to the disk, then the user properties.
    void OnApplicationPause(bool paused);

    /// Session totals into the saved values, and the saved values to the disk; the totals are left out without a
    /// game world or a session statistic.
    void SaveStatsLocally();
    void TrySendLevelExitAnalytic();
    void SaveStatsToAnalytics();

private:
    IEcsContextHandler* handler() const;

    std::shared_ptr<LazyResolve<IEcsContextHandler>> _contextHandler;
    std::shared_ptr<GameStatService> _gameStatService;
    std::shared_ptr<IAnalyticsManager> _analyticsManager;
    std::shared_ptr<GameAnalyticService> _gameAnalyticService;
    std::shared_ptr<SessionProgressSaver> _progressSaver;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game
