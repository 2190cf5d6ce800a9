#pragma once
// What the win popup shows and may run, built by the win outcome.
#include "game/core/ecs/systems/result/reward_data.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace game {

/// The win popup's record: the level's and the saved totals' figures, the plain next-level action and the two
/// optional offers (an empty pointer hides that offer's button). Built afresh for every win.
class WinPopupPayload {
public:
    /// Plain next level: clears the water, then moves on.
    [[nodiscard]] const std::function<void()>& NextLevelAction() const { return _nextLevelAction; }
    void SetNextLevelAction(std::function<void()> value) { _nextLevelAction = std::move(value); }
    /// Gold gained in this level.
    [[nodiscard]] std::int32_t Score() const { return _score; }
    void SetScore(std::int32_t value) { _score = value; }
    /// Number of the level just won.
    [[nodiscard]] std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t value) { _level = value; }
    /// Seconds played in this level.
    [[nodiscard]] float LevelTime() const { return _levelTime; }
    void SetLevelTime(float value) { _levelTime = value; }
    /// Health lost in this level.
    [[nodiscard]] std::int32_t LevelHP() const { return _levelHP; }
    void SetLevelHP(std::int32_t value) { _levelHP = value; }
    /// Seconds played in total (saved total).
    [[nodiscard]] float SessionTime() const { return _sessionTime; }
    void SetSessionTime(float value) { _sessionTime = value; }
    /// Health lost in total (saved total).
    [[nodiscard]] std::int32_t SessionHP() const { return _sessionHP; }
    void SetSessionHP(std::int32_t value) { _sessionHP = value; }
    /// Restore-health offer for an advertisement, or empty.
    [[nodiscard]] const std::shared_ptr<RewardData>& RestoreHealthReward() const { return _restoreHealthReward; }
    void SetRestoreHealthReward(std::shared_ptr<RewardData> value) { _restoreHealthReward = std::move(value); }
    /// Gold-multiplier offer for an advertisement, or empty.
    [[nodiscard]] const std::shared_ptr<RewardData>& GoldRewardData() const { return _goldRewardData; }
    void SetGoldRewardData(std::shared_ptr<RewardData> value) { _goldRewardData = std::move(value); }
    /// Gold balance.
    [[nodiscard]] std::int32_t SessionScore() const { return _sessionScore; }
    void SetSessionScore(std::int32_t value) { _sessionScore = value; }
    /// Win-popup reward advertisements watched so far.
    [[nodiscard]] std::int32_t WinRewardsShowed() const { return _winRewardsShowed; }
    void SetWinRewardsShowed(std::int32_t value) { _winRewardsShowed = value; }
    /// Lose-popup reward advertisements watched so far.
    [[nodiscard]] std::int32_t LoseRewardsShowed() const { return _loseRewardsShowed; }
    void SetLoseRewardsShowed(std::int32_t value) { _loseRewardsShowed = value; }
    /// The level runs the infinite-health tutorial.
    [[nodiscard]] bool IsTutorial() const { return _isTutorial; }
    void SetIsTutorial(bool value) { _isTutorial = value; }
    /// A tutorial was completed by this win.
    [[nodiscard]] bool IsTutorialCompleted() const { return _isTutorialCompleted; }
    void SetIsTutorialCompleted(bool value) { _isTutorialCompleted = value; }

private:
    std::function<void()> _nextLevelAction;
    std::int32_t _score = 0;
    std::int32_t _level = 0;
    float _levelTime = 0.0f;
    std::int32_t _levelHP = 0;
    float _sessionTime = 0.0f;
    std::int32_t _sessionHP = 0;
    std::shared_ptr<RewardData> _restoreHealthReward;
    std::shared_ptr<RewardData> _goldRewardData;
    std::int32_t _sessionScore = 0;
    std::int32_t _winRewardsShowed = 0;
    std::int32_t _loseRewardsShowed = 0;
    bool _isTutorial = false;
    bool _isTutorialCompleted = false;
};

} // namespace game
