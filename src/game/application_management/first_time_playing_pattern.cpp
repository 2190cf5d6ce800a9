/*
 * Picks the level to begin with and hands it to a new StartGameplayPattern, whose task it returns
 * as its own. A positive start-up level takes precedence over the player's recorded progress.
 */
#include "game/application_management/first_time_playing_pattern.h"

#include "game/application_management/start_gameplay_pattern.h"
#include "game/core/configuration/level_service.h"
#include "game/core/game/game_stat_service.h"

namespace game {

FirstTimePlayingPattern::FirstTimePlayingPattern(std::shared_ptr<ApplicationPatternFactory> applicationPatternFactory,
                                                 std::shared_ptr<LevelService> levelService,
                                                 std::shared_ptr<GameStatService> gameStatService,
                                                 std::shared_ptr<const StartupLevel> startupLevel,
                                                 std::shared_ptr<engine::tasks::Scheduler> scheduler)
    : BaseStatePattern(std::move(scheduler)), _applicationPatternFactory(std::move(applicationPatternFactory)),
      _levelService(std::move(levelService)), _gameStatService(std::move(gameStatService)),
      m_startupLevel(std::move(startupLevel)) {}

engine::tasks::Task<void> FirstTimePlayingPattern::AsyncUse(std::any /*payload*/) {
    // This local pointer is gone once the method returns, so the returned task has to keep the
    // gameplay pattern alive by itself.
    auto gameplay = _applicationPatternFactory->CreatePattern<StartGameplayPattern>();
    // LevelService clamps the number to the configured levels.
    return gameplay->AsyncUse(m_startupLevel && m_startupLevel->level > 0
                                  ? _levelService->GetLevel(m_startupLevel->level)
                                  : _levelService->GetLevelAfter(_gameStatService->CompletedLevel()));
}

} // namespace game
