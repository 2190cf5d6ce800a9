#pragma once
// Turns the application's pause, resume and quit into session events: a pause (the window loses focus, the game
// goes to the background) stops the session, a resume starts one, a quit ends the run.
#include "engine/core/application.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"

namespace game {

/// One per run (the game's container holds it), so two games in one process never hear each other.
class ApplicationSessionService {
public:
    explicit ApplicationSessionService(engine::core::Application& application);

    [[nodiscard]] engine::rx::Observable<engine::rx::Unit> OnSessionStart() const {
        return _onSessionStart.asObservable();
    }
    [[nodiscard]] engine::rx::Observable<engine::rx::Unit> OnSessionStop() const {
        return _onSessionStop.asObservable();
    }
    [[nodiscard]] engine::rx::Observable<engine::rx::Unit> OnApplicationQuit() const { return _onQuit.asObservable(); }

private:
    engine::rx::Subject<engine::rx::Unit> _onSessionStart;
    engine::rx::Subject<engine::rx::Unit> _onSessionStop;
    engine::rx::Subject<engine::rx::Unit> _onQuit;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game
