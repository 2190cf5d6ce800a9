/*
 * Creates the entities that the health-loss and time statistics add to. The session entity is made
 * once and starts from the totals of GameStatService; a level entity is made for each collected
 * configuration change, after the earlier one is removed. The component set given here matters,
 * since the updating systems find their target through groups that ask for particular components.
 */
#include "game/core/ecs/systems/statistic/create_statistics_system.h"

#include "game/core/game/game_stat_service.h"

namespace game {

using S = StatisticComponentsLookup;

CreateStatisticsSystem::CreateStatisticsSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(
          contextHandler.Value()->Contexts().game->createCollector({GameMatcher::LevelConfiguration().added()})),
      _handler(contextHandler.Value()),
      _sessionStatistics(contextHandler.Value()->Contexts().statistic->getGroup(StatisticMatcher::SessionStatistic())),
      // The attempt's own entity; the element-type statistics carry LevelStatistic without Information.
      _levelStatistics(contextHandler.Value()->Contexts().statistic->getGroup(
          StatisticMatcher::AllOf({S::LevelStatistic, S::Information}))) {}

void CreateStatisticsSystem::Construct(engine::di::Container& container) {
    _gameStatService = container.resolve<GameStatService>();
}

void CreateStatisticsSystem::initialize() {
    // Keeps the running totals if initialize runs again; a second session entity would also break
    // the lookups that expect a single one.
    if (!_sessionStatistics.empty())
        return;
    StatisticEntity* session = _handler->CreateEntity<StatisticEntity>();
    session->isSessionStatistic(true);
    session->isInformation(true);
    // The starting value is needed even when it is 0: TotalTime and TotalHPLose are what bring
    // this entity into the groups of the session systems.
    session->AddTotalTime(_gameStatService->TotalTime());
    session->AddTotalHPLose(_gameStatService->TotalHPLose());
    session->AddScoreAmount(_gameStatService->GoldAmount());
    session->AddTotalLoseRewardShowed(_gameStatService->LoseRewardShowed());
    session->AddTotalWinRewardShowed(_gameStatService->WinRewardShowed());
    session->AddBlackCatCatched(_gameStatService->BlackCatCount());
}

void CreateStatisticsSystem::executeCollected(std::vector<GameEntity*>& entities) {
    // Normally the reset at the start of the frame has removed the previous attempt's entity already.
    _levelStatistics.getEntities(_buffer);
    // Walks the copy, because destroying an entity takes it out of the group.
    for (StatisticEntity* previous : _buffer)
        previous->destroy();
    _buffer.clear();

    for (GameEntity* level : entities) {
        StatisticEntity* statistic = _handler->CreateEntity<StatisticEntity>();
        statistic->isLevelStatistic(true);
        statistic->isInformation(true);
        statistic->AddLevelConfiguration(level->levelConfiguration().Value);
        statistic->AddLevelTimer(0.0f);
        // Without this 0 the entity would not match the LosedHP group, and damage to the level
        // would go uncounted.
        statistic->AddLosedHP(0);
        statistic->AddScoreAmount(0);
        statistic->AddBlackCatCatched(0);
    }
}

} // namespace game
