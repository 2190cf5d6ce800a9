/*
 * Relays the application's pause and quit signals into the service's own subjects; the callbacks
 * capture this, so the subscriptions are held in a member declared after the subjects and
 * destroyed before them.
 */
#include "game/analytics/application_session_service.h"

namespace game {

ApplicationSessionService::ApplicationSessionService(engine::core::Application& application) {
    _subscriptions.add(application.onPause().subscribe([this](const bool& paused) {
        if (paused)
            _onSessionStop.onNext(engine::rx::Unit{});
        else
            _onSessionStart.onNext(engine::rx::Unit{});
    }));
    _subscriptions.add(
        application.onQuit().subscribe([this](const engine::rx::Unit&) { _onQuit.onNext(engine::rx::Unit{}); }));
}

} // namespace game
