#pragma once
// What the lose popup shows and may run, built by the lose outcome.
#include "game/core/ecs/systems/result/reward_data.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace game {

/// The lose popup's record: the level's figures, the plain restart and the offers (an empty pointer hides that
/// offer's button; the tutorial offer is always filled in by the lose outcome). Built afresh for every loss.
class LosePopupPayload {
public:
    /// Number of the level lost.
    [[nodiscard]] std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t value) { _level = value; }
    /// Plain restart: clears the water, repairs the boat to at least 1 health point and restarts.
    [[nodiscard]] const std::function<void()>& RestartLevelAction() const { return _restartLevelAction; }
    void SetRestartLevelAction(std::function<void()> value) { _restartLevelAction = std::move(value); }
    /// Restore-health offer for an advertisement, or empty.
    [[nodiscard]] const std::shared_ptr<RewardData>& AdRewardData() const { return _adRewardData; }
    void SetAdRewardData(std::shared_ptr<RewardData> value) { _adRewardData = std::move(value); }
    /// Restore health for gold, or empty.
    [[nodiscard]] const std::shared_ptr<RewardData>& PayRewardData() const { return _payRewardData; }
    void SetPayRewardData(std::shared_ptr<RewardData> value) { _payRewardData = std::move(value); }
    /// Seconds played in this level.
    [[nodiscard]] float LevelTime() const { return _levelTime; }
    void SetLevelTime(float value) { _levelTime = value; }
    /// Gold gained in this level.
    [[nodiscard]] std::int32_t Gold() const { return _gold; }
    void SetGold(std::int32_t value) { _gold = value; }
    /// Health lost in this level.
    [[nodiscard]] std::int32_t LevelHP() const { return _levelHP; }
    void SetLevelHP(std::int32_t value) { _levelHP = value; }
    /// The level runs the infinite-health tutorial.
    [[nodiscard]] bool IsTutorial() const { return _isTutorial; }
    void SetIsTutorial(bool value) { _isTutorial = value; }
    /// Free restore-health offer of the tutorial variant of the popup.
    [[nodiscard]] const std::shared_ptr<RewardData>& TutorialRewardData() const { return _tutorialRewardData; }
    void SetTutorialRewardData(std::shared_ptr<RewardData> value) { _tutorialRewardData = std::move(value); }

private:
    std::int32_t _level = 0;
    std::function<void()> _restartLevelAction;
    std::shared_ptr<RewardData> _adRewardData;
    std::shared_ptr<RewardData> _payRewardData;
    float _levelTime = 0.0f;
    std::int32_t _gold = 0;
    std::int32_t _levelHP = 0;
    bool _isTutorial = false;
    std::shared_ptr<RewardData> _tutorialRewardData;
};

} // namespace game
