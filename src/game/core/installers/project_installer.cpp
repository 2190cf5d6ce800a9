/*
 * Registers ready instances and factories in the project container, so that services find each
 * other by type when they are first resolved. Since a factory looks up its dependencies only when
 * it runs, it may name types that are bound further down. Asset values needed later are copied
 * into the lambdas, which can run after the assets reference is gone. Objects that belong to a
 * scene are passed around as LazyResolve handles, which GameSceneInstaller later points at the
 * scene's container. The configuration files, by contrast, are read during the install itself.
 */
#include "game/core/installers/project_installer.h"

#include "game/core/installers/ads_analytics_installer.h"

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/rx/frame_streams.h"
#include "engine/storage/settings_store.h"
#include "game/application_management/app_state_factory.h"
#include "game/application_management/application_command_service.h"
#include "game/application_management/application_pattern_factory.h"
#include "game/application_management/application_state_machine.h"
#include "game/application_management/loading_menu_service.h"
#include "game/application_management/startup_level.h"
#include "game/audio/game_controller_vibration_service.h"
#include "game/audio/sound_service.h"
#include "game/audio/sounds_manager.h"
#include "game/meta/health_regeneration_service.h"
#include "game/scene_management/scene_service.h"
#include "game/ads_manager/i_monetization_controller.h"
#include "game/core/game/game_reward_service.h"
#include "game/core/boosters/booster_container.h"
#include "game/core/boosters/booster_loader.h"
#include "game/core/boosters/booster_service.h"
#include "game/core/ui/tweens/ui_tween_configuration.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/tutorial/tutorial_container.h"
#include "game/core/tutorial/tutorial_loader.h"
#include "game/core/tutorial/tutorial_service.h"
#include "game/core/configuration/level_service.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/elements/element_holder.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/elements/pool_service.h"
#include "game/core/elements/view_template_library.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/game/internet_connection_service.h"
#include "game/core/game/session_progress_saver.h"
#include "game/core/util/game_random.h"
#include "game/core/util/lazy_resolve.h"
#include "game/prefs/custom_player_prefs.h"
#include "game/prefs/device_identifier.h"
#include "game/prefs/saved_values_check.h"

namespace game {

void ProjectInstaller::InstallBindings(engine::di::Container& c, const ProjectAssets& assets) {
    // Checked before the first binding, so a refused call leaves the container as it was. The pool
    // root, clock and network state are not checked, because each of them may be absent.
    if (!assets.configuration || !assets.scheduler || !assets.soundsManager)
        throw std::invalid_argument("ProjectInstaller needs its assets");
    // Advertisements and analytics come first: the ads manager starts with the container.
    AdsAnalyticsInstaller::InstallBindings(
        c, {assets.configDir, assets.dataDir, assets.clock, assets.online, assets.standInsWithoutFile});
    // With no clock supplied, one SystemClock is created here and shared by the services below
    // that resolve Clock. The advertisement installer above receives the asset as given, so it has
    // to cope with null by itself.
    const std::shared_ptr<const engine::core::Clock> clock =
        assets.clock ? assets.clock : std::make_shared<engine::core::SystemClock>();
    // The binding holds a non-const pointer, so const is cast away just for registration. The
    // object is still the caller's shared clock, not a copy.
    c.bind<engine::core::Clock>().fromInstance(std::const_pointer_cast<engine::core::Clock>(clock));

    // The application shell: navigation states, their patterns and the loading run.
    c.bind<LoadingMenuService>()
        .fromFactory([](engine::di::Container& scope) {
            // Dereferenced, so the service receives the Scheduler by reference; the host must have
            // bound it before this runs.
            return std::make_shared<LoadingMenuService>(*scope.resolve<engine::tasks::Scheduler>());
        })
        .asSingle();
    // AppStateFactory is bound a few lines further down. This works because the lookup happens
    // when the state machine is first resolved, not while it is being bound.
    c.bind<ApplicationStateMachine>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<ApplicationStateMachine>(scope.resolve<AppStateFactory>(),
                                                             scope.resolve<engine::core::Clock>());
        })
        .asSingle();
    // This factory and AppStateFactory below are given the container itself instead of finished
    // services, so the container has to outlive any use they make of it.
    c.bind<ApplicationPatternFactory>()
        .fromFactory([](engine::di::Container& scope) { return std::make_shared<ApplicationPatternFactory>(scope); })
        .asSingle();
    c.bind<AppStateFactory>()
        .fromFactory([](engine::di::Container& scope) { return std::make_shared<AppStateFactory>(scope); })
        .asSingle();
    c.bind<ApplicationCommandService>()
        .to<IApplicationCommandService>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<ApplicationCommandService>(scope.resolve<ApplicationPatternFactory>(),
                                                               scope.resolve<ApplicationStateMachine>());
        })
        .asSingle();
    // The number is wrapped in a type of its own because the container finds things by type, and a
    // bare int would say nothing about its meaning.
    c.bind<StartupLevel>().fromInstance(std::make_shared<StartupLevel>(StartupLevel{assets.startLevel}));
    const auto configuration = assets.configuration;
    // Both bindings share the loaded objects. The boat configuration is the one inside the game
    // configuration, so a service that resolves BoatConfiguration sees the same values as one that
    // goes through GameConfiguration. Const is cast away only for the binding; these objects are
    // shared widely, so a change through one pointer would show everywhere.
    c.bind<GameConfiguration>().fromInstance(std::const_pointer_cast<GameConfiguration>(configuration));
    c.bind<BoatConfiguration>().fromInstance(std::const_pointer_cast<BoatConfiguration>(configuration->boatConfiguration));

    // Saved progress: one settings file in the data folder.
    const std::filesystem::path dataDir = assets.dataDir;
    // A single store, shared by CustomPlayerPrefs and SoundService. A second instance over the
    // same folder would put two objects in charge of one file.
    c.bind<engine::storage::SettingsStore>()
        .fromFactory([dataDir](engine::di::Container&) {
            return std::make_shared<engine::storage::SettingsStore>(
                dataDir, nullptr, nullptr, engine::storage::SettingsStore::DefaultFileName, SavedValuesCheck());
        })
        .asSingle();
    c.bind<CustomPlayerPrefs>()
        .fromFactory([](engine::di::Container& scope) {
            // The device identifier is read when the preferences are first resolved, not during
            // the install.
            return std::make_shared<CustomPlayerPrefs>(scope.resolve<engine::storage::SettingsStore>(),
                                                       readDeviceIdentifier());
        })
        .asSingle();
    // Kept as a single instance because the progress saver, rewards, health regeneration, boosters
    // and tutorials must all work on the same statistics.
    c.bind<GameStatService>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<GameStatService>(scope.resolve<BoatConfiguration>(),
                                                     scope.resolve<CustomPlayerPrefs>());
        })
        .asSingle();

    // Sound: the run's audio manager, and the service that plays through it. The service is there before the
    // first scene loads, so that it hears of it and starts that scene's music.
    c.bind<SoundsManager>().fromInstance(assets.soundsManager);
    c.bind<SoundService>()
        .to<ISoundService>()
        .fromFactory([](engine::di::Container& scope) {
            // ISceneService is bound below, so this nonLazy service can only be built once the
            // whole install has run. Resolving it here also creates the scene service, whose load
            // events are handed over as a stream.
            return std::make_shared<SoundService>(scope.resolve<SoundsManager>(),
                                                  scope.resolve<engine::storage::SettingsStore>(),
                                                  scope.resolve<ISceneService>()->OnSceneLoaded(),
                                                  scope.resolve<GameRandom>());
        })
        .asSingle()
        .nonLazy();

    // Vibration: a game controller's rumble, opened the first time something asks to vibrate.
    c.bind<GameControllerVibrationService>().to<IVibrationService>().asSingle();

    // Scenes are remembered from the start, so the scene service exists before any scene changes.
    c.bind<SceneService>()
        .to<ISceneService>()
        .fromFactory([](engine::di::Container& scope) {
            // The scene manager and scheduler come from the host and are passed by reference, so
            // they must outlive this service.
            return std::make_shared<SceneService>(*scope.resolve<engine::core::SceneManager>(),
                                                  *scope.resolve<engine::tasks::Scheduler>());
        })
        .asSingle()
        .nonLazy();

    // These handles let project services be created before any scene exists. They must be single:
    // the scene installer calls With on the instance it resolves, and a separate copy held by a
    // service would never learn of the scene.
    c.bind<LazyResolve<ElementHolder>>().fromNew().asSingle();
    c.bind<LazyResolve<IEcsContextHandler>>().fromNew().asSingle();
    // Holds the lazy handle because the saver outlives the scene whose entity contexts it reads;
    // the statistics and preferences are project services and can be taken directly.
    c.bind<SessionProgressSaver>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<SessionProgressSaver>(scope.resolve<LazyResolve<IEcsContextHandler>>(),
                                                          scope.resolve<GameStatService>(),
                                                          scope.resolve<CustomPlayerPrefs>());
        })
        .asSingle();

    // Only the pointer is copied, so the node must still exist when the pool is first resolved.
    // With a null root the pool is built by its default constructor instead.
    engine::core::Node* poolRoot = assets.poolRoot;
    c.bind<PoolService>()
        .fromFactory([poolRoot](engine::di::Container&) {
            return poolRoot ? std::make_shared<PoolService>(*poolRoot) : std::make_shared<PoolService>();
        })
        .asSingle();
    // Known to be non-null from the check at the top, so the factory may dereference it; the
    // scheduler must still be alive at that point.
    engine::tasks::Scheduler* scheduler = assets.scheduler;
    c.bind<ViewTemplateLibrary>()
        .fromFactory([scheduler](engine::di::Container&) { return ViewTemplateLibrary::CreateDefault(*scheduler); })
        .asSingle();
    // Copied as a string, so the template key, "Boat" by default, does not depend on the lifetime
    // of the assets.
    const std::string playerView = assets.playerElementView;
    c.bind<GameElementFactory>()
        .fromFactory([playerView](engine::di::Container& scope) {
            auto config = scope.resolve<GameConfiguration>();
            // The entity contexts and element holder change with the scene and are passed as lazy
            // handles. The templates and the pool live in this container and are passed directly,
            // so resolving the factory builds both.
            return std::make_shared<GameElementFactory>(
                scope, scope.resolve<LazyResolve<IEcsContextHandler>>(), scope.resolve<LazyResolve<ElementHolder>>(),
                scope.resolve<ViewTemplateLibrary>(), playerView, config->spawnerConfigurations,
                config->boatConfiguration, scope.resolve<PoolService>());
        })
        .asSingle();
    c.bind<LevelService>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<LevelService>(scope.resolve<GameConfiguration>()->levels);
        })
        .asSingle();
    c.bind<GameConfigurationService>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<GameConfigurationService>(
                scope.resolve<GameConfiguration>()->basicGameConfiguration);
        })
        .asSingle();
    c.bind<GameRewardService>()
        .fromFactory([](engine::di::Container& scope) {
            // IMonetizationController is not bound in this function, so it has to be available
            // from the container by the time rewards are first resolved.
            return std::make_shared<GameRewardService>(scope.resolve<LazyResolve<IEcsContextHandler>>(),
                                                       scope.resolve<GameStatService>(),
                                                       scope.resolve<IMonetizationController>());
        })
        .asSingle();
    // Bound under two types but built once: those who ask for the timer interface and those who
    // ask for the class get the same object, and so the same regeneration state.
    c.bind<HealthRegenerationService>()
        .to<IHealthRegenerationTimer>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<HealthRegenerationService>(
                scope.resolve<GameStatService>(), scope.resolve<CustomPlayerPrefs>(),
                *scope.resolve<engine::rx::FrameStreams>(), *scope.resolve<engine::core::Application>(),
                scope.resolve<engine::core::Clock>());
        })
        .asSingle();
    // The booster file is read right here and only the finished container is bound, so
    // BoosterService never waits for a file when it is first resolved.
    c.bind<BoosterContainer>().fromInstance(std::make_shared<BoosterContainer>(loadBoosters(assets.configDir)));
    c.bind<BoosterService>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<BoosterService>(scope.resolve<BoosterContainer>(), scope.resolve<GameStatService>(),
                                                    scope.resolve<LazyResolve<IEcsContextHandler>>());
        })
        .asSingle();
    c.bind<UiTweenConfiguration>().fromInstance(std::make_shared<UiTweenConfiguration>(loadUiTweens(assets.configDir)));
    // Loading happens during the install, so a missing or faulty tutorials file throws ConfigError
    // out of InstallBindings at startup rather than when a level first needs a tutorial. Bindings
    // made before that point stay in the container.
    c.bind<TutorialContainer>().fromInstance(std::make_shared<TutorialContainer>(loadTutorials(assets.configDir)));
    c.bind<TutorialService>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<TutorialService>(scope.resolve<TutorialContainer>(),
                                                     scope.resolve<GameStatService>(),
                                                     scope.resolve<LazyResolve<IEcsContextHandler>>());
        })
        .asSingle();
}

} // namespace game
