#pragma once
// Application-level state and events coming from the platform layer (pause, focus, quit) plus a few settings
// the platform layer reads back.
#include "engine/rx/subject.h"

namespace engine::core {

class Application {
public:
    /// Fires with the new state when the app is paused or resumed (only on change).
    rx::Observable<bool> onPause() const { return pause_.asObservable(); }
    /// Fires with the new state when the app gains or loses focus (only on change).
    rx::Observable<bool> onFocus() const { return focus_.asObservable(); }
    /// Fires once, on the first quit().
    rx::Observable<rx::Unit> onQuit() const { return quit_.asObservable(); }

    /// Reports a pause (true) or resume (false).
    void pause(bool paused);
    /// Reports gaining (true) or losing (false) focus.
    void focus(bool focused);
    /// Requests the app to quit; only the first call fires onQuit.
    void quit();

    [[nodiscard]] bool isPaused() const { return paused_; }
    [[nodiscard]] bool isFocused() const { return focused_; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    /// Desired frames per second for the platform's frame pacing; 0 or less means no limit. Default 60.
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    [[nodiscard]] int targetFrameRate() const { return targetFrameRate_; }
    /// Vertical blanks to wait per presented frame: 0 presents at once, 1 or more syncs. Default 1.
    void setVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }
    [[nodiscard]] int vSyncCount() const { return vSyncCount_; }
    /// Whether the platform should keep the screen from dimming. Default false.
    void setKeepScreenAwake(bool awake) { keepScreenAwake_ = awake; }
    [[nodiscard]] bool keepScreenAwake() const { return keepScreenAwake_; }

private:
    rx::Subject<bool> pause_;
    rx::Subject<bool> focus_;
    rx::Subject<rx::Unit> quit_;
    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    int targetFrameRate_ = 60;
    int vSyncCount_ = 1;
    bool keepScreenAwake_ = false;
};

} // namespace engine::core
