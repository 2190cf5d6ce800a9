#pragma once
// What the no-internet popup gets from the connection watch: how to check the connection and what to do when
// the popup opens and when the connection is back.
#include <functional>

namespace game {

/// Plain record handed to the no-internet popup.
class NoInternetConnectionPayload {
public:
    /// True while the device has no network reachability.
    [[nodiscard]] const std::function<bool()>& CheckNoInternetConnection() const { return _checkNoInternetConnection; }
    void SetCheckNoInternetConnection(std::function<bool()> value) { _checkNoInternetConnection = std::move(value); }

    /// Run by the popup before it shows.
    [[nodiscard]] const std::function<void()>& NoInternetConnectionAction() const {
        return _noInternetConnectionAction;
    }
    void SetNoInternetConnectionAction(std::function<void()> value) { _noInternetConnectionAction = std::move(value); }

    /// Run by the popup once the connection is back, before it hides itself.
    [[nodiscard]] const std::function<void()>& InternetEnabledAction() const { return _internetEnabledAction; }
    void SetInternetEnabledAction(std::function<void()> value) { _internetEnabledAction = std::move(value); }

private:
    std::function<bool()> _checkNoInternetConnection;
    std::function<void()> _noInternetConnectionAction;
    std::function<void()> _internetEnabledAction;
};

} // namespace game
