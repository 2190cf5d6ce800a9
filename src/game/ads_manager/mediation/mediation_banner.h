#pragma once
// The mediation adapter's banner handler: a banner at the bottom centre of the screen. The game never starts it.
#include "engine/rx/disposable.h"
#include "engine/sdk/ad_network.h"

#include <memory>
#include <string>

namespace game {

class MediationBanner {
public:
    explicit MediationBanner(std::shared_ptr<engine::sdk::AdNetwork> network) : _network(std::move(network)) {}
    ~MediationBanner() { Deinitialize(); }
    MediationBanner(const MediationBanner&) = delete;
    MediationBanner& operator=(const MediationBanner&) = delete;

    /// Creates the banner of `bannerKey` hidden, with its grey see-through background.
    void Initialize(const std::string& bannerKey);
    /// Unsubscribes and destroys the banner.
    void Deinitialize();
    /// Shows or hides the banner when the wish changes.
    void AffectVisible(bool visible);
    /// 90 on a tablet, else 50.
    [[nodiscard]] float GetBannerHeight() const { return _network->isTablet() ? 90.0f : 50.0f; }
    [[nodiscard]] bool IsBannerActivated() const { return isBannerActivated; }
    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }

private:
    std::shared_ptr<engine::sdk::AdNetwork> _network;
    std::string _bannerKey;
    bool isBannerActivated = false;
    bool _isInitialized = false;
    engine::rx::CompositeDisposable _events;
};

} // namespace game
