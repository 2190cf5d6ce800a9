/*
 * Gives the code that ends a level its figures and its closing steps. The statistics are read
 * through groups that pair a value with a level or session marker, looked up once in the
 * constructor and queried afresh on each call, so a getter returns the current value, or zero when
 * no entity matches. The free functions clear the elements away, find the level number and pass on
 * the analytics and save requests.
 */
#include "game/core/ecs/systems/result/level_outcome.h"

#include "game/core/configuration/level_configuration.h"
#include "game/core/ecs/systems/slots/slot_links.h"
#include "game/core/game/game_analytic_service.h"
#include "game/core/game/session_progress_saver.h"

namespace game {

using SL = StatisticComponentsLookup;

namespace {

// Both components must sit on the same entity; the marker keeps level figures apart from session
// ones, as with ScoreAmount, which is asked for under each.
engine::ecs::Group<StatisticEntity>& groupOf(StatisticContext& statistics, int a, int b) {
    return statistics.getGroup(StatisticMatcher::AllOf({a, b}));
}

} // namespace

LevelOutcomeStatistics::LevelOutcomeStatistics(StatisticContext& statistics)
    : _levelTimer(groupOf(statistics, SL::LevelTimer, SL::LevelStatistic)),
      _levelHP(groupOf(statistics, SL::LosedHP, SL::LevelStatistic)),
      _levelScore(groupOf(statistics, SL::ScoreAmount, SL::LevelStatistic)),
      _sessionTime(groupOf(statistics, SL::TotalTime, SL::SessionStatistic)),
      _sessionHP(groupOf(statistics, SL::TotalHPLose, SL::SessionStatistic)),
      _sessionScore(groupOf(statistics, SL::ScoreAmount, SL::SessionStatistic)),
      _winRewards(groupOf(statistics, SL::TotalWinRewardShowed, SL::SessionStatistic)),
      _loseRewards(groupOf(statistics, SL::TotalLoseRewardShowed, SL::SessionStatistic)) {}

float LevelOutcomeStatistics::LevelTime() const {
    const StatisticEntity* e = _levelTimer.getSingleEntity();
    return e ? e->levelTimer().Value : 0.0f;
}

// Read from the entity that carries the level timer, while LevelBlackCats reads the one with the
// level score; the two counts are separate and may differ.
std::int32_t LevelOutcomeStatistics::LevelTimerBlackCats() const {
    const StatisticEntity* e = _levelTimer.getSingleEntity();
    return e && e->hasBlackCatCatched() ? e->blackCatCatched().Value : 0;
}

std::int32_t LevelOutcomeStatistics::LevelHP() const {
    const StatisticEntity* e = _levelHP.getSingleEntity();
    return e ? e->losedHP().Value : 0;
}

// The group only promises LosedHP and LevelStatistic, so ScoreAmount needs its own test; without
// it the result is 0 even if health was lost.
std::int32_t LevelOutcomeStatistics::LevelHPScore() const {
    const StatisticEntity* e = _levelHP.getSingleEntity();
    return e && e->hasScoreAmount() ? e->scoreAmount().Value : 0;
}

std::int32_t LevelOutcomeStatistics::LevelGold() const {
    const StatisticEntity* e = _levelScore.getSingleEntity();
    return e ? e->scoreAmount().Value : 0;
}

std::int32_t LevelOutcomeStatistics::LevelBlackCats() const {
    const StatisticEntity* e = _levelScore.getSingleEntity();
    return e && e->hasBlackCatCatched() ? e->blackCatCatched().Value : 0;
}

float LevelOutcomeStatistics::SessionTime() const {
    const StatisticEntity* e = _sessionTime.getSingleEntity();
    return e ? e->totalTime().Value : 0.0f;
}

std::int32_t LevelOutcomeStatistics::SessionHP() const {
    const StatisticEntity* e = _sessionHP.getSingleEntity();
    return e ? e->totalHPLose().Value : 0;
}

std::int32_t LevelOutcomeStatistics::SessionGold() const {
    const StatisticEntity* e = _sessionScore.getSingleEntity();
    return e ? e->scoreAmount().Value : 0;
}

std::int32_t LevelOutcomeStatistics::WinRewardsShowed() const {
    const StatisticEntity* e = _winRewards.getSingleEntity();
    return e ? e->totalWinRewardShowed().Value : 0;
}

std::int32_t LevelOutcomeStatistics::LoseRewardsShowed() const {
    const StatisticEntity* e = _loseRewards.getSingleEntity();
    return e ? e->totalLoseRewardShowed().Value : 0;
}

// Walks the group itself, not a copy, so the steps inside must not change which elements belong to
// it. Elements are only flagged with Dispose here, not destroyed.
void DisposeLevelElements(engine::ecs::Group<ElementEntity>& elementsWithType) {
    for (ElementEntity* element : elementsWithType) {
        // An animal still seated leaves its seat free: the next attempt starts with an empty boat, not with a
        // seat that waits for an animal that is gone.
        if (element->hasControlledElementIndex())
            freeSeatOf(static_cast<ElementContext&>(element->contextBase()), *element); // its own context
        element->isDispose(true);
    }
}

// 0 stands for a level without a configuration, so callers need no check of their own.
std::int32_t LevelNumberOf(const GameEntity& level) {
    if (!level.hasLevelConfiguration() || !level.levelConfiguration().Value) return 0;
    return level.levelConfiguration().Value->level;
}

// A null service is allowed: the payload is then dropped silently.
void SendLevelAnalytic(GameAnalyticService* analytics, const LevelAnalyticPayload& payload) {
    if (analytics) analytics->SendLevelAnalytic(payload);
}

// Only asks for a save; with a null saver nothing is requested.
void SaveLevelProgress(SessionProgressSaver* saver) {
    if (saver) saver->RequestSave();
}

} // namespace game
