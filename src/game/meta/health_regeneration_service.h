#pragma once
// Health comes back over time: one point every ten minutes while the saved health is below the boat's maximum,
// also while the game is closed. The start of the running interval is saved as "LastHpUpdateTime" on every pause,
// resume and quit, and the points earned meanwhile are caught up at start. A restorer in the current scene
// applies owed points and confirms them.
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/reactive_property.h"
#include "game/prefs/date_time.h"
#include "game/prefs/prefs_keys.h"
#include "game/ui/i_health_regeneration_timer.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

namespace spdlog {
class logger;
}

namespace game {

class CustomPlayerPrefs;
class GameStatService;

class HealthRegenerationService final : public IHealthRegenerationTimer, public engine::di::IDisposable {
public:
    static constexpr std::string_view LastHpUpdateKey = PrefsKeys::LastHpUpdateTime;
    static constexpr std::chrono::minutes kRegenerationInterval{10};

    /// Reads the saved interval start, starts the countdown when health is missing, catches up on the points
    /// earned since, and follows the saved health and the application's pause, resume and quit. The countdown
    /// ticks once a second of real time on `frameStreams`.
    HealthRegenerationService(std::shared_ptr<GameStatService> gameStatService, std::shared_ptr<CustomPlayerPrefs> prefs,
                              engine::rx::FrameStreams& frameStreams, engine::core::Application& application,
                              std::shared_ptr<const engine::core::Clock> clock,
                              std::shared_ptr<spdlog::logger> logger = {});
    ~HealthRegenerationService() override;
    HealthRegenerationService(const HealthRegenerationService&) = delete;
    HealthRegenerationService& operator=(const HealthRegenerationService&) = delete;

    /// Points owed and not yet applied: the current value at once, then every change (an equal value is not
    /// published again).
    [[nodiscard]] engine::rx::Observable<int> HealthToRestore() const { return _healthToRestore.asObservable(); }
    [[nodiscard]] int OwedHealth() const { return _healthToRestore.value(); }
    /// Time to the next point (zero while health is full): the current value at once, then every change.
    [[nodiscard]] engine::rx::Observable<std::chrono::milliseconds> TimeToNextHp() const override {
        return _timeToNextHp.asObservable();
    }
    [[nodiscard]] bool IsRegenerating() const { return _isRegenerating; }
    /// Start of the running interval.
    [[nodiscard]] DateTime LastRegenerationTime() const { return _lastRegenerationTime; }

    /// Reaction to every published saved health: stops the countdown at the maximum, starts it below.
    void OnHealthChanged(int currentHp);
    /// Owes one point per whole interval since the running interval began (the rest of an interval is dropped),
    /// unless health is full. A start in the future (the device clock was set back) starts the interval now.
    void CheckOfflineRegeneration();
    /// Shows the time left at once and then once a second.
    void StartTimerForUI();
    void StopTimerForUI();
    /// Once a second: the time left; when the interval has passed, one point is owed and a new interval begins.
    void UpdateUITimer();
    /// Called by a restorer once it has applied the owed points.
    void ConfirmHpRestored();
    /// The saved interval start; the current time when it is missing or unreadable.
    [[nodiscard]] DateTime GetLastUpdateTime() const;
    /// Saves `time` as the interval start (with the next save of the settings).
    void UpdateLastUpdateTime(DateTime time);

    void dispose() override;

private:
    [[nodiscard]] DateTime now() const;
    /// The current time, after moving an interval start that lies in the future back to it.
    DateTime nowNotBeforeIntervalStart();
    /// Sets the time to the next point as it is at `current` (none left once the interval has passed).
    void publishTimeToNextHp(DateTime current);

    std::shared_ptr<GameStatService> _gameStatService;
    std::shared_ptr<CustomPlayerPrefs> m_prefs;
    engine::rx::FrameStreams& m_frameStreams;
    std::shared_ptr<const engine::core::Clock> m_clock;
    std::shared_ptr<spdlog::logger> m_logger;
    engine::rx::CompositeDisposable _disposable;
    engine::rx::CompositeDisposable _uiTimerDisposable;
    engine::rx::ReactiveProperty<int> _healthToRestore{0};
    engine::rx::ReactiveProperty<std::chrono::milliseconds> _timeToNextHp{std::chrono::milliseconds{0}};
    DateTime _lastRegenerationTime;
    bool _isRegenerating = false;
};

/// Adds `amount` points to the saved health, never beyond `maxHealth` (what a restorer does without a boat).
void AddToSavedHealth(GameStatService& gameStatService, int maxHealth, int amount);

} // namespace game
