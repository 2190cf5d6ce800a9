#pragma once
// What the rate-us popup gets: how often the player declined so far and what each answer does.
#include <cstdint>
#include <functional>
#include <utility>

namespace game {

/// Plain record handed to the rate-us popup; built afresh for every prompt.
class RateUsPopupPayload {
public:
    /// Saved number of declines when the prompt was built.
    [[nodiscard]] std::int32_t CurrentDeclineCount() const { return _currentDeclineCount; }
    void SetCurrentDeclineCount(std::int32_t value) { _currentDeclineCount = value; }
    /// Run when the player declines.
    [[nodiscard]] const std::function<void()>& DeclineAction() const { return _declineAction; }
    void SetDeclineAction(std::function<void()> value) { _declineAction = std::move(value); }
    /// Run when the player agrees to rate the game.
    [[nodiscard]] const std::function<void()>& AcceptAction() const { return _acceptAction; }
    void SetAcceptAction(std::function<void()> value) { _acceptAction = std::move(value); }

private:
    std::int32_t _currentDeclineCount = 0;
    std::function<void()> _declineAction;
    std::function<void()> _acceptAction;
};

} // namespace game
