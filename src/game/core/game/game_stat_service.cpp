/*
 * Reads and writes the player's lasting progress through the preferences store. Getters fetch the
 * stored value on each call, with a default for a missing key, and setters write it straight back.
 * Health and gold also have reactive values, filled during construction and updated by their
 * setters. A change written to the store by another route would not reach the subscribers, so
 * these two must be changed through this class.
 */
#include "game/core/game/game_stat_service.h"

#include "game/prefs/custom_player_prefs.h"
#include "game/prefs/prefs_keys.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

namespace game {
namespace {

// Checks inside the initializer list, because later initializers already use these pointers.
template <class T> std::shared_ptr<T> required(std::shared_ptr<T> p, const char* what) {
    if (!p)
        throw std::invalid_argument(std::string("GameStatService needs ") + what);
    return p;
}

} // namespace

// Members are initialized in the order the class declares them. GoldAmount and loadCurrentHP use
// the preferences, the boat configuration and the logger, so these three must be declared before
// the two reactive values. A null logger falls back to spdlog's default one.
GameStatService::GameStatService(std::shared_ptr<const BoatConfiguration> boatConfiguration,
                                 std::shared_ptr<CustomPlayerPrefs> prefs, std::shared_ptr<spdlog::logger> logger)
    : _boatConfiguration(required(std::move(boatConfiguration), "a boat configuration")),
      _prefs(required(std::move(prefs), "the settings facade")),
      _logger(logger ? std::move(logger) : spdlog::default_logger()), _onGoldChanged(GoldAmount()),
      _onHealthChanged(loadCurrentHP()) {}

int GameStatService::loadCurrentHP() {
    // A saved health outside 0..maximum (an edited file, a boat configuration that changed) is put back in range.
    const int saved = CurrentHP();
    // std::clamp needs a lower bound no greater than the upper one, hence the inner max for a
    // negative maximum. With a maximum of 20, a saved 35 becomes 20 and a saved -2 becomes 0.
    const int clamped = std::clamp(saved, 0, std::max(MaxBoatHp(), 0));
    if (clamped != saved) {
        _prefs->SetInt(PrefsKeys::CurrentHp, clamped);
        _logger->warn("Saved health {} is outside 0..{}; using {}", saved, MaxBoatHp(), clamped);
    }
    return clamped;
}

GameStatService::~GameStatService() = default;

int GameStatService::CurrentHP() const {
    // With nothing saved the player has full health; reading it does not write the default to the
    // store.
    return _prefs->GetInt(PrefsKeys::CurrentHp, _boatConfiguration->maxHealth);
}

void GameStatService::SetCurrentHP(int value) {
    // Only the lower bound is kept here, so -4 is saved as 0. The upper bound is left to the
    // caller, as PrepareHealthRewardData does by limiting its amount.
    const int hp = std::max(value, 0);
    _prefs->SetInt(PrefsKeys::CurrentHp, hp);
    _logger->info("Health changed {}", hp);
    // Comes after the write, so a subscriber that calls CurrentHP sees the new value. Subscribers
    // are told even when the value has not changed.
    _onHealthChanged.setValueAndForceNotify(hp);
}

int GameStatService::MaxBoatHp() const {
    return _boatConfiguration->maxHealth;
}

int GameStatService::CompletedLevel() const {
    return _prefs->GetInt(PrefsKeys::CompletedLevel, 0);
}
void GameStatService::SetCompletedLevel(int value) {
    _prefs->SetInt(PrefsKeys::CompletedLevel, value);
}
// Stays true until a completed level other than 0 is saved.
bool GameStatService::IsFirstTimePlaying() const {
    return CompletedLevel() == 0;
}

float GameStatService::TotalTime() const {
    return _prefs->GetFloat(PrefsKeys::TotalTime, 0.0f);
}
void GameStatService::SetTotalTime(float value) {
    _prefs->SetFloat(PrefsKeys::TotalTime, value);
}
int GameStatService::TotalHPLose() const {
    return _prefs->GetInt(PrefsKeys::TotalHPLose, 0);
}
void GameStatService::SetTotalHPLose(int value) {
    _prefs->SetInt(PrefsKeys::TotalHPLose, value);
}

int GameStatService::GoldAmount() const {
    return _prefs->GetInt(PrefsKeys::GoldAmount, 0);
}

void GameStatService::SetGoldAmount(int value) {
    _prefs->SetInt(PrefsKeys::GoldAmount, value);
    _onGoldChanged.setValueAndForceNotify(std::max(value, 0));
}

// From here to SetIsUserInitialized, values are stored as given, without a range check or a
// notification. The setters replace rather than add, so a caller that counts must read, add and
// write back.
int GameStatService::LoseRewardShowed() const {
    return _prefs->GetInt(PrefsKeys::LoseRewardShowed, 0);
}
void GameStatService::SetLoseRewardShowed(int value) {
    _prefs->SetInt(PrefsKeys::LoseRewardShowed, value);
}
int GameStatService::WinRewardShowed() const {
    return _prefs->GetInt(PrefsKeys::WinRewardShowed, 0);
}
void GameStatService::SetWinRewardShowed(int value) {
    _prefs->SetInt(PrefsKeys::WinRewardShowed, value);
}
int GameStatService::BlackCatCount() const {
    return _prefs->GetInt(PrefsKeys::BlackCatCount, 0);
}
void GameStatService::SetBlackCatCount(int value) {
    _prefs->SetInt(PrefsKeys::BlackCatCount, value);
}
int GameStatService::DeclineRateUs() const {
    return _prefs->GetInt(PrefsKeys::DeclineRateUs, 0);
}
void GameStatService::SetDeclineRateUs(int value) {
    _prefs->SetInt(PrefsKeys::DeclineRateUs, value);
}
bool GameStatService::RateUsShowed() const {
    return _prefs->GetBool(PrefsKeys::RateUsShowed, false);
}
void GameStatService::SetRateUsShowed(bool value) {
    _prefs->SetBool(PrefsKeys::RateUsShowed, value);
}
bool GameStatService::IsUserInitialized() const {
    return _prefs->GetBool(PrefsKeys::IsUserInitialized, false);
}
void GameStatService::SetIsUserInitialized(bool value) {
    _prefs->SetBool(PrefsKeys::IsUserInitialized, value);
}

// Hands out the observable side only; new values enter through SetCurrentHP.
engine::rx::Observable<int> GameStatService::OnHealthChanged() const {
    return _onHealthChanged.asObservable();
}
engine::rx::Observable<int> GameStatService::OnGoldChanged() const {
    return _onGoldChanged.asObservable();
}

// The tutorial's name is itself the storage key, so it must differ from the other keys in the
// store, and a renamed tutorial reads as not completed.
bool GameStatService::IsTutorialCompleted(std::string_view tutorialName) const {
    return _prefs->GetBool(tutorialName, false);
}

// Completing a tutorial twice has no further effect on the stored flag.
void GameStatService::CompleteTutorial(std::string_view tutorialName) {
    _prefs->SetBool(tutorialName, true);
}

} // namespace game
