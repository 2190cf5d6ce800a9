#pragma once
// What the pirate popup may run, built by the pirate outcome.
#include "game/core/ecs/systems/result/reward_data.h"

#include <functional>
#include <memory>
#include <utility>

namespace game {

/// The pirate popup's record: pay the boarding cost (empty when the gold does not reach it) or take the restart
/// offer (an interstitial advertisement, then a restart; always filled in by the pirate outcome).
class PiratePopupPayload {
public:
    /// Pays the boarding cost and plays on; empty when the player cannot afford it.
    [[nodiscard]] const std::function<void()>& PayAction() const { return _payAction; }
    void SetPayAction(std::function<void()> value) { _payAction = std::move(value); }
    /// The restart offer.
    [[nodiscard]] const std::shared_ptr<game::RewardData>& RewardData() const { return _rewardData; }
    void SetRewardData(std::shared_ptr<game::RewardData> value) { _rewardData = std::move(value); }

private:
    std::function<void()> _payAction;
    std::shared_ptr<game::RewardData> _rewardData;
};

} // namespace game
