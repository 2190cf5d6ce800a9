#pragma once
// One offer on a result popup (restore health, multiply gold, pay for health, restart).
#include "game/core/ecs/systems/result/reward_type.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace game {

/// One offer on a result popup. The popup shows `Description()` on the offer's button and calls `Action()` when it
/// is pressed; the action shows an advertisement where the offer asks for one, grants the reward and then runs the
/// outcome (next level, restart). Payloads hold offers by shared pointer; an empty pointer means "no such offer".
class RewardData {
public:
    [[nodiscard]] game::RewardType RewardType() const { return _rewardType; }
    void SetRewardType(game::RewardType value) { _rewardType = value; }
    /// Health points to restore, or the gold multiplier, depending on the offer.
    [[nodiscard]] std::int32_t Amount() const { return _amount; }
    void SetAmount(std::int32_t value) { _amount = value; }
    /// Text shown on the offer's button.
    [[nodiscard]] const std::string& Description() const { return _description; }
    void SetDescription(std::string value) { _description = std::move(value); }
    /// Runs the offer; empty on a freshly built record.
    [[nodiscard]] const std::function<void()>& Action() const { return _action; }
    void SetAction(std::function<void()> value) { _action = std::move(value); }

private:
    game::RewardType _rewardType = game::RewardType::RESTORE_HEALTH;
    std::int32_t _amount = 0;
    std::string _description;
    std::function<void()> _action;
};

} // namespace game
