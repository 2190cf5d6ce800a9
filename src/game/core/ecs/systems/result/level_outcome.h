#pragma once
// What the win, lose and pirate outcomes share: the figures of the level and session statistic entities (0 when
// an entity is missing), clearing the water before a level change, and the level record for analytics.
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/result/level_analytic_payload.h"

#include <cstdint>

namespace game {

class GameAnalyticService;
class SessionProgressSaver;
struct LevelConfiguration;

/// Cached groups over the Statistic context; every read looks at the entity as it is now.
class LevelOutcomeStatistics {
public:
    explicit LevelOutcomeStatistics(StatisticContext& statistics);

    /// The level statistic entity (LevelStatistic with ScoreAmount), or null.
    [[nodiscard]] StatisticEntity* LevelStatistic() const { return _levelScore.getSingleEntity(); }
    /// The session statistic entity (SessionStatistic with ScoreAmount), or null.
    [[nodiscard]] StatisticEntity* SessionStatistic() const { return _sessionScore.getSingleEntity(); }

    /// LevelTimer of the level statistic entity that has one.
    [[nodiscard]] float LevelTime() const;
    /// BlackCatCatched of that same entity (the one with LevelTimer).
    [[nodiscard]] std::int32_t LevelTimerBlackCats() const;
    /// LosedHP of the level statistic entity that has one.
    [[nodiscard]] std::int32_t LevelHP() const;
    /// ScoreAmount of the level statistic entity that has LosedHP.
    [[nodiscard]] std::int32_t LevelHPScore() const;
    /// ScoreAmount of the level statistic entity (gold gained in the level).
    [[nodiscard]] std::int32_t LevelGold() const;
    /// BlackCatCatched of the level statistic entity.
    [[nodiscard]] std::int32_t LevelBlackCats() const;
    /// TotalTime, TotalHPLose, ScoreAmount (gold balance), TotalWinRewardShowed and TotalLoseRewardShowed of the
    /// session statistic entities that have them.
    [[nodiscard]] float SessionTime() const;
    [[nodiscard]] std::int32_t SessionHP() const;
    [[nodiscard]] std::int32_t SessionGold() const;
    [[nodiscard]] std::int32_t WinRewardsShowed() const;
    [[nodiscard]] std::int32_t LoseRewardsShowed() const;

private:
    engine::ecs::Group<StatisticEntity>& _levelTimer;
    engine::ecs::Group<StatisticEntity>& _levelHP;
    engine::ecs::Group<StatisticEntity>& _levelScore;
    engine::ecs::Group<StatisticEntity>& _sessionTime;
    engine::ecs::Group<StatisticEntity>& _sessionHP;
    engine::ecs::Group<StatisticEntity>& _sessionScore;
    engine::ecs::Group<StatisticEntity>& _winRewards;
    engine::ecs::Group<StatisticEntity>& _loseRewards;
};

/// Marks every element with ElementType for disposal (the boat and the level's fixtures have none); the seats of
/// those still in the boat are freed.
void DisposeLevelElements(engine::ecs::Group<ElementEntity>& elementsWithType);

/// The level number of the level entity's configuration (0 without one).
[[nodiscard]] std::int32_t LevelNumberOf(const GameEntity& level);

/// Hands the record to the analytics service; does nothing without one.
void SendLevelAnalytic(GameAnalyticService* analytics, const LevelAnalyticPayload& payload);

/// Asks for the session's progress to be written to the disk at the end of this frame, at a level's end or
/// change; does nothing without a saver.
void SaveLevelProgress(SessionProgressSaver* saver);

} // namespace game
