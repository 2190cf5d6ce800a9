/*
 * Registers how the advertisement and analytics services are built and wired together. The
 * settings are read once during InstallBindings(), while the dependencies are looked up inside the
 * factories. SdkStandIns is the common root: the connection service, the ads adapter, the
 * analytics manager and the attribution broadcaster each take their part from it. The ads side is
 * a chain from the adapter templates through AdsManager to MonetizationController, which also
 * takes the analytics manager and so joins the two halves.
 */
#include "game/core/installers/ads_analytics_installer.h"

#include "engine/core/application.h"
#include "engine/core/frame_loop.h"
#include "engine/rx/frame_streams.h"
#include "engine/tasks/scheduler.h"
#include "game/ads_manager/ads_adapter_templates.h"
#include "game/ads_manager/ads_manager.h"
#include "game/ads_manager/mediation/mediation_adapter.h"
#include "game/ads_manager/monetization_controller.h"
#include "game/analytics/analytics_manager.h"
#include "game/analytics/application_session_service.h"
#include "game/analytics/attribution_analytics_broadcaster.h"
#include "game/audio/i_sound_service.h"
#include "game/core/game/game_analytic_service.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/game/internet_connection_service.h"
#include "game/core/ui_manager/i_gui_manager.h"
#include "game/platform/sdk_settings.h"
#include "game/platform/sdk_stand_ins.h"

namespace game {

void AdsAnalyticsInstaller::InstallBindings(engine::di::Container& c, const AdsAnalyticsAssets& assets) {
    // Shared and const, so the factories that capture it all read the same loaded settings.
    const auto settings = std::make_shared<const SdkSettings>(loadSdkSettings(assets.configDir));
    StandInSettings standIns = loadStandInSettings(assets.dataDir, assets.standInsWithoutFile);
    // Tests whether a value was given, not what it is: an explicit false still replaces the loaded
    // state. It must happen before the binding below, whose factory captures standIns by copy.
    if (assets.online)
        standIns.online = assets.online;
    // A copy of its own, because the factory may run after the assets reference has ceased to be
    // valid.
    const std::filesystem::path dataDir = assets.dataDir;
    const std::shared_ptr<const engine::core::Clock> clock =
        assets.clock ? assets.clock : std::make_shared<engine::core::SystemClock>();

    c.bind<SdkStandIns>()
        .fromFactory([standIns, dataDir, clock](engine::di::Container& scope) {
            return std::make_shared<SdkStandIns>(standIns, dataDir, clock, *scope.resolve<engine::rx::FrameStreams>());
        })
        .asSingle();
    c.bind<InternetConnectionService>()
        .fromFactory([](engine::di::Container& scope) {
            auto reachability = scope.resolve<SdkStandIns>()->Reachability();
            return std::make_shared<InternetConnectionService>([reachability] { return reachability->isReachable(); });
        })
        .asSingle();

    // The release adapter template: the mediation adapter with its rewarded, interstitial and banner handlers.
    c.bind<AdsAdapterTemplates>()
        .fromFactory([settings, clock](engine::di::Container& scope) {
            auto templates = std::make_shared<AdsAdapterTemplates>();
            auto network = scope.resolve<SdkStandIns>()->AdNetwork();
            // The frame streams and the loop are held as raw pointers, so both must outlive the
            // templates and the adapters built from them.
            auto* frameStreams = scope.resolve<engine::rx::FrameStreams>().get();
            auto* loop = scope.resolve<engine::core::FrameLoop>().get();
            auto internet = scope.resolve<InternetConnectionService>();
            // Adds a recipe, not an adapter: each call of the lambda builds a new MediationAdapter
            // with its own handlers. The captures are copies, since the locals of the factory are
            // gone by then.
            templates->Add(AdsManager::RELEASE_ADAPTER, [=] {
                // Time and connection go in as functions, so the handlers read the current values
                // when they call them, not those of the moment of building.
                MediationEnvironment env{network, frameStreams, clock, [loop] { return loop->time().time; },
                                         [internet] { return internet->HasInternetConnection(); }};
                // env is passed on without std::move because several arguments use it and C++ does
                // not fix the order in which they are evaluated. The rewarded and interstitial
                // handlers each get their own reload interval; the banner needs only the network.
                return std::make_shared<MediationAdapter>(
                    network, settings->ads, settings->ads,
                    std::make_unique<MediationRewarded>(env, settings->reloadRewardsTimeInterval),
                    std::make_unique<MediationInterstitial>(env, settings->reloadInterstitialTimeInterval),
                    std::make_unique<MediationBanner>(network), env.hasInternet);
            });
            return templates;
        })
        .asSingle();
    c.bind<AdsManager>()
        .to<IAdsManager>()
        .fromFactory([clock](engine::di::Container& scope) {
            // The scheduler and the frame loop are handed over as references, so they have to be
            // bound and must outlive the manager if it keeps them.
            return std::make_shared<AdsManager>(
                scope.resolve<AdsAdapterTemplates>(), *scope.resolve<engine::tasks::Scheduler>(),
                *scope.resolve<engine::core::FrameLoop>(), scope.resolve<InternetConnectionService>(), clock);
        })
        .asSingle();
    c.bind<MonetizationController>()
        .to<IMonetizationController>()
        .fromFactory([](engine::di::Container& scope) {
            // Sound and the GUI manager are asked for with tryResolve, unlike the other services,
            // which must be bound. The container itself is passed by address, without ownership.
            return std::make_shared<MonetizationController>(
                scope.resolve<IAdsManager>(), scope.tryResolve<ISoundService>(), scope.resolve<IAnalyticsManager>(),
                *scope.resolve<engine::tasks::Scheduler>(), *scope.resolve<engine::rx::FrameStreams>(),
                scope.tryResolve<IGuiManager>(), &scope);
        })
        .asSingle();

    // Analytics: the session events, the manager (there from the start) and the game's own events.
    c.bind<ApplicationSessionService>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<ApplicationSessionService>(*scope.resolve<engine::core::Application>());
        })
        .asSingle()
        .nonLazy();
    c.bind<AnalyticsManager>()
        .to<IAnalyticsManager>()
        .fromFactory([settings](engine::di::Container& scope) {
            AnalyticsManager::ProductAnalyticsSetup setup{scope.resolve<SdkStandIns>()->ProductAnalytics(),
                                                          settings->productAnalyticsEndpoint,
                                                          settings->productAnalyticsApiKey};
            // Resolving the session service here makes sure that it exists before the manager is
            // constructed.
            return std::make_shared<AnalyticsManager>(std::move(setup), scope.resolve<ApplicationSessionService>());
        })
        .asSingle()
        .nonLazy();
    c.bind<GameAnalyticService>()
        .to<IStartLevelAnalytics>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<GameAnalyticService>(scope.resolve<IAnalyticsManager>());
        })
        .asSingle();
    c.bind<AttributionAnalyticsBroadcaster>()
        .fromFactory([settings](engine::di::Container& scope) {
            // Built in two steps: the constructor takes the attribution service and its key, then
            // Construct() supplies the analytics manager and the saved progress. Returning it
            // before Construct() would hand out a half-wired broadcaster. As the binding is not
            // lazy, GameStatService must already be bound when the container creates it.
            auto broadcaster = std::make_shared<AttributionAnalyticsBroadcaster>(
                scope.resolve<SdkStandIns>()->Attribution(), settings->attributionDevKey);
            broadcaster->Construct(scope.resolve<IAnalyticsManager>(), scope.resolve<GameStatService>());
            return broadcaster;
        })
        .asSingle()
        .nonLazy();
}

} // namespace game
