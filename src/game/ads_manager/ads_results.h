#pragma once
// What an advertisement request comes back with, and the callbacks that carry it.
#include <functional>
#include <string>
#include <string_view>

namespace game {

/// Which kind of advertisement an ads-manager event is about.
enum class AdsType { Rewarded = 0, Interstitial = 1 };

enum class RewardedVideoResult {
    None = 0,
    NoInternet = 1,
    NotLoaded = 2,
    Interrupted = 3,
    Success = 4,
    Error = 5,
    Processing = 6
};

enum class InterstitialVideoResult { None = 0, NoInternet = 1, NotLoaded = 2, Success = 3, Error = 4, Processing = 5 };

/// The member's name ("Success", "NotLoaded", ...).
[[nodiscard]] std::string_view resultName(RewardedVideoResult result);
[[nodiscard]] std::string_view resultName(InterstitialVideoResult result);

/// Texts a result callback gets instead of an ad unit.
struct AdsResultText {
    static constexpr const char* kNone = "none";
    static constexpr const char* kError = "error";
    static constexpr const char* kNoInternet = "noInternet";
};

/// A rewarded video's result and the ad unit (or one of AdsResultText).
using RewardedResultCallback = std::function<void(RewardedVideoResult, const std::string&)>;
/// An interstitial's result and the ad unit (or one of AdsResultText).
using InterstitialResultCallback = std::function<void(InterstitialVideoResult, const std::string&)>;
/// Called with the ad unit once the advertisement is on screen.
using AdDisplayedCallback = std::function<void(const std::string&)>;

} // namespace game
