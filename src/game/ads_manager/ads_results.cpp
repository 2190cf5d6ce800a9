/*
 * Gives each advertisement result a fixed name, with one overload for each kind of advertisement;
 * the views point at string literals, so they stay valid for the whole run.
 */
#include "game/ads_manager/ads_results.h"

namespace game {

std::string_view resultName(RewardedVideoResult result) {
    switch (result) {
    case RewardedVideoResult::None:
        return "None";
    case RewardedVideoResult::NoInternet:
        return "NoInternet";
    case RewardedVideoResult::NotLoaded:
        return "NotLoaded";
    case RewardedVideoResult::Interrupted:
        return "Interrupted";
    case RewardedVideoResult::Success:
        return "Success";
    case RewardedVideoResult::Error:
        return "Error";
    case RewardedVideoResult::Processing:
        return "Processing";
    }
    // Reached only by a number outside the enum, such as a cast 9.
    return "None";
}

// Needs its own switch because the numbers differ: 3 is Success here but Interrupted for a
// rewarded video.
std::string_view resultName(InterstitialVideoResult result) {
    switch (result) {
    case InterstitialVideoResult::None:
        return "None";
    case InterstitialVideoResult::NoInternet:
        return "NoInternet";
    case InterstitialVideoResult::NotLoaded:
        return "NotLoaded";
    case InterstitialVideoResult::Success:
        return "Success";
    case InterstitialVideoResult::Error:
        return "Error";
    case InterstitialVideoResult::Processing:
        return "Processing";
    }
    return "None";
}

} // namespace game
