#pragma once
// The mediation adapter over the local ad network, on a clock the test moves: each frame() moves real and game
// time together, lets the network answer and runs the adapter's per-frame routines.
#include "engine/rx/frame_streams.h"
#include "engine/sdk/ad_network.h"
#include "game/ads_manager/mediation/mediation_adapter.h"
#include "manual_clock.h"

#include <memory>
#include <vector>

namespace game::testing {

struct MediationWorld {
    static constexpr double kFrame = 1.0 / 60.0;

    explicit MediationWorld(engine::sdk::AdNetworkBehaviour behaviour, AdsInitializeConfig config = {})
        : network(std::make_shared<engine::sdk::AdNetwork>(behaviour, clock)) {
        MediationEnvironment env{network, &frames, clock, [this] { return gameTime; }, [this] { return online; }};
        MediationData keys{"sdk-key", "interstitial-unit", "rewarded-unit", "banner-unit"};
        adapter =
            std::make_shared<MediationAdapter>(network, keys, keys, std::make_unique<MediationRewarded>(env, 2.0f),
                                               std::make_unique<MediationInterstitial>(env, 2.0f),
                                               std::make_unique<MediationBanner>(network), env.hasInternet);
        adapter->Initialize(config);
    }

    /// One frame of `seconds` real and game time.
    void frame(double seconds = kFrame) {
        clock->realtime += seconds;
        gameTime += seconds;
        network->update();
        frames.tick(seconds, seconds);
    }
    /// Frames until `seconds` have passed; returns the real times at which loads of `format` were asked for.
    std::vector<double> run(double seconds, engine::sdk::AdFormat format) {
        std::vector<double> at;
        int loads = network->loadRequests(format);
        for (double end = clock->realtime + seconds; clock->realtime < end - 1e-9;) {
            frame();
            for (; loads < network->loadRequests(format); ++loads)
                at.push_back(clock->realtime);
        }
        return at;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    engine::rx::FrameStreams frames;
    double gameTime = 0.0;
    bool online = true;
    std::shared_ptr<engine::sdk::AdNetwork> network;
    std::shared_ptr<MediationAdapter> adapter;
};

} // namespace game::testing
