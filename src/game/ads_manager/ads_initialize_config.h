#pragma once
// The ads manager's start-up options, handed on to the adapter.

namespace game {

struct AdsInitializeConfig {
    /// Load the release adapter template (else the debug one).
    bool isRelease = true;
    /// The adapter starts its interstitial handler when the SDK is ready.
    bool loadInterstitialAtStart = true;
    /// The adapter starts its rewarded handler when the SDK is ready.
    bool loadRewardedAtStart = true;
    /// Not read.
    bool loadBannerAtStart = false;
    /// Log load errors in the manager and SDK messages in the adapter.
    bool shouldLog = true;
    /// Ads play muted.
    bool muted = true;

    AdsInitializeConfig() = default;
    /// The defaults, with every field copied from `other` when it is given.
    explicit AdsInitializeConfig(const AdsInitializeConfig* other) {
        if (other)
            *this = *other;
    }
};

} // namespace game
