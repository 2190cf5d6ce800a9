#pragma once
// What the pause popup runs when the player continues.
#include <functional>
#include <utility>

namespace game {

class PausePopupPayload {
public:
    /// Run once when the player presses continue; may be empty.
    [[nodiscard]] const std::function<void()>& ContinueAction() const { return _continueAction; }
    void SetContinueAction(std::function<void()> value) { _continueAction = std::move(value); }

private:
    std::function<void()> _continueAction;
};

} // namespace game
