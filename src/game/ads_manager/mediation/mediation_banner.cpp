/*
 * Creates one banner, shows or hides it when the wish changes and destroys it at the end;
 * Initialize must come first, since it sets the key the other calls use.
 */
#include "game/ads_manager/mediation/mediation_banner.h"

namespace game {

void MediationBanner::Initialize(const std::string& bannerKey) {
    _isInitialized = true;
    _bannerKey = bannerKey;
    engine::sdk::BannerEvents& events = _network->bannerEvents();
    // The banner's answers need nothing from the game.
    _events.add(events.clicked.subscribe([](const std::string&) {}));
    _events.add(events.loadFailed.subscribe([](const engine::sdk::AdFailure&) {}));
    _events.add(events.loaded.subscribe([](const std::string&) {}));
    _network->createBanner(_bannerKey, engine::sdk::BannerPosition::BottomCenter);
    _network->setBannerExtraParameter(_bannerKey, "adaptive_banner", "false");
    // 135 / 255 is about 0.53 for each colour channel; the 0.3 passed last makes the grey
    // see-through.
    constexpr float kGrey = 135.0f / 255.0f;
    _network->setBannerBackgroundColor(_bannerKey, kGrey, kGrey, kGrey, 0.3f);
    isBannerActivated = false;
}

void MediationBanner::Deinitialize() {
    // The destructor also calls this, so a second call must not destroy the banner again.
    if (!_isInitialized)
        return;
    _isInitialized = false;
    _events.clear();
    _network->destroyBanner(_bannerKey);
}

void MediationBanner::AffectVisible(bool visible) {
    if (visible == isBannerActivated)
        return;
    if (visible)
        _network->showBanner(_bannerKey);
    else
        _network->hideBanner(_bannerKey);
    isBannerActivated = visible;
}

} // namespace game
