#pragma once
// The player's saved progress as typed properties over the stored settings, plus observable health and gold.
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/core/configuration/boat_configuration.h"

#include <concepts>
#include <memory>
#include <string_view>

namespace spdlog {
class logger;
}

namespace game {

class CustomPlayerPrefs;

/// Typed face of the saved progress. Every getter reads the settings store again (nothing is cached); every
/// setter writes it without asking for an immediate save. Health and gold are also published for the interface.
/// One instance lives for the whole run.
class GameStatService {
public:
    /// `boatConfiguration` gives the default and maximum health; `prefs` is the settings facade; `logger` defaults
    /// to the process's default logger. A saved health outside 0..maximum is clamped into it.
    GameStatService(std::shared_ptr<const BoatConfiguration> boatConfiguration,
                    std::shared_ptr<CustomPlayerPrefs> prefs, std::shared_ptr<spdlog::logger> logger = {});
    ~GameStatService();
    GameStatService(const GameStatService&) = delete;
    GameStatService& operator=(const GameStatService&) = delete;

    /// Saved health ("CurrentHp"); the boat's maximum health before anything was saved.
    [[nodiscard]] int CurrentHP() const;
    /// Stores max(value, 0), logs it and publishes it on OnHealthChanged() even when unchanged.
    void SetCurrentHP(int value);
    /// The boat's full health.
    [[nodiscard]] int MaxBoatHp() const;

    /// Highest level won so far ("CompletedLevel", 0 on a fresh install).
    [[nodiscard]] int CompletedLevel() const;
    void SetCompletedLevel(int value);
    /// True while no level has been completed.
    [[nodiscard]] bool IsFirstTimePlaying() const;

    /// Total play time in seconds ("TotalTime").
    [[nodiscard]] float TotalTime() const;
    void SetTotalTime(float value);
    /// Total health lost ("TotalHPLose").
    [[nodiscard]] int TotalHPLose() const;
    void SetTotalHPLose(int value);

    /// Saved gold ("GoldAmount").
    [[nodiscard]] int GoldAmount() const;
    /// Stores the value as given and publishes max(value, 0) on OnGoldChanged() even when unchanged.
    void SetGoldAmount(int value);

    /// How often the lose reward was shown ("LoseRewardShowed").
    [[nodiscard]] int LoseRewardShowed() const;
    void SetLoseRewardShowed(int value);
    /// How often the win reward was shown ("WinRewardShowed").
    [[nodiscard]] int WinRewardShowed() const;
    void SetWinRewardShowed(int value);
    /// Black cats caught in total ("BlackCatCount").
    [[nodiscard]] int BlackCatCount() const;
    void SetBlackCatCount(int value);
    /// How often the player declined to rate the game ("DeclineRateUs").
    [[nodiscard]] int DeclineRateUs() const;
    void SetDeclineRateUs(int value);
    /// Whether the player accepted to rate the game ("RateUsShowed").
    [[nodiscard]] bool RateUsShowed() const;
    void SetRateUsShowed(bool value);
    /// Whether the install was reported to attribution ("IsUserInitialized").
    [[nodiscard]] bool IsUserInitialized() const;
    void SetIsUserInitialized(bool value);

    /// Health: the current value at once on subscribe, then every SetCurrentHP().
    [[nodiscard]] engine::rx::Observable<int> OnHealthChanged() const;
    /// Gold: the current value at once on subscribe, then every SetGoldAmount().
    [[nodiscard]] engine::rx::Observable<int> OnGoldChanged() const;

    /// Whether the tutorial of this name was completed (stored under its name, false by default).
    [[nodiscard]] bool IsTutorialCompleted(std::string_view tutorialName) const;
    /// Marks the tutorial of this name completed.
    void CompleteTutorial(std::string_view tutorialName);
    /// Marks a tutorial asset completed under its `TutorialName()`.
    template <class TTutorialData>
    requires requires(const TTutorialData& t) {
        { t.TutorialName() } -> std::convertible_to<std::string_view>;
    }
    void CompleteTutorial(const TTutorialData& tutorialData) {
        CompleteTutorial(std::string_view(tutorialData.TutorialName()));
    }

private:
    /// The saved health, clamped into 0..MaxBoatHp() (and stored so, with a warning) when it lies outside.
    int loadCurrentHP();

    std::shared_ptr<const BoatConfiguration> _boatConfiguration;
    std::shared_ptr<CustomPlayerPrefs> _prefs;
    std::shared_ptr<spdlog::logger> _logger;
    engine::rx::ReactiveProperty<int> _onGoldChanged;
    engine::rx::ReactiveProperty<int> _onHealthChanged;
};

} // namespace game
