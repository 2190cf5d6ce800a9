/*
 * Switches the tutorial's flag on the level entity and pays its gift into the level and session
 * statistics. The object keeps no progress of its own: readiness is worked out from the entity
 * contexts on each call, so one shared const instance is enough. CheckReadyForComplete changes
 * nothing, and Complete does not call it, so the caller must ask first.
 */
#include "game/core/tutorial/infinity_health_tutorial_data.h"
#include "engine/math/saturating.h"

#include "game/core/configuration/level_configuration.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/prefs/prefs_keys.h"

namespace game {

static_assert(PrefsKeys::InitialTutorial == InfinityHealthTutorialData::kName,
              "the shipped tutorial is saved under its own name");

using S = StatisticComponentsLookup;

void InfinityHealthTutorialData::ConfigureGameEntity(GameEntity& gameEntity) const {
    gameEntity.isInfinityHPTutorial(true);
}

void InfinityHealthTutorialData::Complete(GameEntity& gameEntity, IEcsContextHandler& contextHandlerValue) const {
    gameEntity.isInfinityHPTutorial(false);
    // The flag is already cleared here, so without the in-level interface the tutorial still ends,
    // just with no gift.
    if (!gameEntity.hasGameUiController() || gameEntity.gameUiController().Value == nullptr)
        return;
    auto& statistic = *contextHandlerValue.Contexts().statistic;
    StatisticEntity* level =
        statistic.getGroup(StatisticMatcher::AllOf({S::LevelStatistic, S::ScoreAmount})).getSingleEntity();
    if (level == nullptr)
        return;
    // A level score of 500 becomes 3500; near the int32 limit the sum stops at the limit instead
    // of wrapping.
    level->ReplaceScoreAmount(engine::saturatingAdd(level->scoreAmount().Value, kGiftGold));
    StatisticEntity* session =
        statistic.getGroup(StatisticMatcher::AllOf({S::SessionStatistic, S::ScoreAmount})).getSingleEntity();
    if (session != nullptr)
        session->ReplaceScoreAmount(engine::saturatingAdd(session->scoreAmount().Value, kGiftGold));
}

bool InfinityHealthTutorialData::CheckReadyForComplete(IEcsContextHandler& contextHandler) const {
    if (TutorialData::CheckReadyForComplete(contextHandler))
        return true;
    const GameEntity* levelEntity = FindLevelEntity(contextHandler);
    // Level 3 stops here, while level 4 goes on to the health check.
    if (levelEntity != nullptr && levelEntity->levelConfiguration().Value->level < kFirstCompletableLevel)
        return false;
    const StatisticEntity* statistic =
        contextHandler.Contexts()
            .statistic->getGroup(StatisticMatcher::AllOf({S::LevelStatistic, S::LosedHP}))
            .getSingleEntity();
    return statistic != nullptr && statistic->losedHP().Value == 0;
}

} // namespace game
