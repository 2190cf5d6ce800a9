/*
 * Measures elapsed clock time against one interval start and turns whole intervals into owed
 * health points, which a subscriber applies and then confirms. Catching up after an absence can
 * yield several points at once, while the one-second timer yields one at a time and feeds the
 * countdown. Both run only while health is below the maximum, and both move the interval start
 * when they grant something. That start is saved on pause and on quit, so time spent away counts
 * at the next construction.
 */
#include "game/meta/health_regeneration_service.h"

#include "game/core/game/game_stat_service.h"
#include "game/prefs/custom_player_prefs.h"
#include "game/prefs/number_text.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace game {

namespace {

constexpr std::int64_t kTicksPerMinute = DateTime::TicksPerSecond * 60;
constexpr std::int64_t kIntervalTicks = kTicksPerMinute * HealthRegenerationService::kRegenerationInterval.count();

} // namespace

HealthRegenerationService::HealthRegenerationService(std::shared_ptr<GameStatService> gameStatService,
                                                     std::shared_ptr<CustomPlayerPrefs> prefs,
                                                     engine::rx::FrameStreams& frameStreams,
                                                     engine::core::Application& application,
                                                     std::shared_ptr<const engine::core::Clock> clock,
                                                     std::shared_ptr<spdlog::logger> logger)
    : _gameStatService(std::move(gameStatService)), m_prefs(std::move(prefs)), m_frameStreams(frameStreams),
      m_clock(std::move(clock)), m_logger(logger ? std::move(logger) : spdlog::default_logger()) {
    if (!_gameStatService || !m_prefs || !m_clock)
        throw std::invalid_argument("HealthRegenerationService needs the saved progress, the settings and a clock");
    // The start has to be loaded first, because the timer and the offline check below both measure
    // from it.
    _lastRegenerationTime = GetLastUpdateTime();
    if (!_isRegenerating && _gameStatService->CurrentHP() < _gameStatService->MaxBoatHp()) {
        _isRegenerating = true;
        StartTimerForUI();
    }
    CheckOfflineRegeneration();
    _disposable.add(_gameStatService->OnHealthChanged().subscribe([this](const int& hp) { OnHealthChanged(hp); }));
    // Saves the interval's start rather than the current time, so the part of an interval already
    // waited is not lost.
    auto save = [this] { UpdateLastUpdateTime(_lastRegenerationTime); };
    _disposable.add(application.onPause().subscribe([save](const bool&) { save(); }));
    _disposable.add(application.onQuit().subscribe([save](const engine::rx::Unit&) { save(); }));
}

HealthRegenerationService::~HealthRegenerationService() {
    dispose();
}

// The subscriptions capture this object, so they must end before it does; the destructor therefore
// comes through here as well.
void HealthRegenerationService::dispose() {
    _uiTimerDisposable.dispose();
    _disposable.dispose();
}

DateTime HealthRegenerationService::now() const {
    return DateTime::FromSystemTime(m_clock->utcNow());
}

// Returns the current time and guarantees that it is not before the interval start, so elapsed
// time computed from it is never negative. It may move the start, so call it before reading that
// field.
DateTime HealthRegenerationService::nowNotBeforeIntervalStart() {
    const DateTime current = now();
    if (current.ticks < _lastRegenerationTime.ticks) {
        // The device clock was set back: waiting until it passes the old start again could take days.
        m_logger->warn("[HealthRegeneration] The clock is behind the regeneration start; a new interval starts now");
        _lastRegenerationTime = current;
    }
    return current;
}

void HealthRegenerationService::CheckOfflineRegeneration() {
    // At full health nothing is granted, however long ago the interval started.
    if (_gameStatService->CurrentHP() >= _gameStatService->MaxBoatHp()) {
        _isRegenerating = false;
        StopTimerForUI();
        return;
    }
    const DateTime current = nowNotBeforeIntervalStart();
    const double minutes = static_cast<double>(current.ticks - _lastRegenerationTime.ticks) /
                           static_cast<double>(kTicksPerMinute);
    const float intervals = static_cast<float>(minutes / static_cast<double>(kRegenerationInterval.count()));
    // Only whole intervals count: 2.7 intervals give 2 points. The cap comes before the cast
    // because converting a double beyond the range of int is undefined.
    const int points = static_cast<int>(
        std::min<double>(std::floor(intervals), static_cast<double>(std::numeric_limits<int>::max())));
    if (points >= 1) {
        _healthToRestore.setValue(points);
        _lastRegenerationTime = current; // what is left of the interval is dropped
    }
    if (!_isRegenerating) {
        _isRegenerating = true;
        StartTimerForUI();
    } else if (points >= 1) {
        publishTimeToNextHp(current); // the countdown starts over with the new interval
    }
}

// Starts or stops regeneration only when health crosses the maximum. Further damage while
// regenerating leaves the interval start alone, so being hit does not delay the next point.
void HealthRegenerationService::OnHealthChanged(int currentHp) {
    const int maxHp = _gameStatService->MaxBoatHp();
    if (_isRegenerating && currentHp >= maxHp) {
        _isRegenerating = false;
        StopTimerForUI();
    } else if (!_isRegenerating && currentHp < maxHp) {
        _isRegenerating = true;
        if (_healthToRestore.value() == 0)
            _lastRegenerationTime = now(); // a fresh interval; with points still owed the old start stays
        StartTimerForUI();
    }
}

void HealthRegenerationService::StartTimerForUI() {
    // Clearing first keeps a single timer running, however often this is called.
    _uiTimerDisposable.clear();
    // The readouts show the time left from now on, not only from the first tick a second later.
    publishTimeToNextHp(nowNotBeforeIntervalStart());
    _uiTimerDisposable.add(m_frameStreams.interval(1.0, engine::rx::TimeKind::Unscaled).subscribe([this](const long long&) {
        UpdateUITimer();
    }));
}

void HealthRegenerationService::StopTimerForUI() {
    _uiTimerDisposable.clear();
    _timeToNextHp.setValue(std::chrono::milliseconds{0});
}

void HealthRegenerationService::UpdateUITimer() {
    const DateTime current = nowNotBeforeIntervalStart();
    // With 3 ticks left the countdown goes on; at 0 or below the point is due and a new interval
    // begins at the current time.
    if (_lastRegenerationTime.ticks + kIntervalTicks - current.ticks <= 0) {
        _healthToRestore.setValue(1);
        _lastRegenerationTime = current;
        _timeToNextHp.setValue(std::chrono::milliseconds{0});
        return;
    }
    publishTimeToNextHp(current);
}

void HealthRegenerationService::publishTimeToNextHp(DateTime current) {
    const std::int64_t remaining =
        std::max<std::int64_t>(_lastRegenerationTime.ticks + kIntervalTicks - current.ticks, 0);
    // Ticks per second divided by 1000 gives ticks per millisecond; a remainder shorter than a
    // millisecond is cut off.
    _timeToNextHp.setValue(std::chrono::milliseconds{remaining / (DateTime::TicksPerSecond / 1000)});
}

// To be called once the owed points have been applied. Until then OnHealthChanged sees a value
// other than zero and keeps the old interval start.
void HealthRegenerationService::ConfirmHpRestored() {
    _healthToRestore.setValue(0);
}

DateTime HealthRegenerationService::GetLastUpdateTime() const {
    const auto ticks = number_text::ParseInt64(m_prefs->GetString(LastHpUpdateKey, ""));
    // Text that is missing, unreadable or outside the valid tick range falls back to the current
    // time, which means no time has passed and no points are due.
    if (ticks && *ticks >= 0 && *ticks <= DateTime::MaxTicks)
        return DateTime{*ticks, DateTimeKind::Utc};
    return now();
}

void HealthRegenerationService::UpdateLastUpdateTime(DateTime time) {
    m_prefs->SetString(LastHpUpdateKey, std::to_string(time.ticks));
}

// Adds in 64 bits so that a large amount cannot overflow before the cap. With a maximum of 10,
// saved health 8 plus 5 makes 13 and is stored as 10.
void AddToSavedHealth(GameStatService& gameStatService, int maxHealth, int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(gameStatService.CurrentHP()) + amount;
    gameStatService.SetCurrentHP(static_cast<int>(std::min<std::int64_t>(sum, maxHealth)));
}

} // namespace game
