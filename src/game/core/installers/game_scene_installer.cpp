/*
 * Binds the services that are rebuilt with each scene load and hands the scene's container to two
 * longer-lived LazyResolve handles. The container passed in must already resolve those handles,
 * because they are used during the install itself; the Application, frame streams and project
 * services are looked up later, when a factory runs. Some factories take the entity context
 * handler directly, so it is built along with their object, while others keep the lazy handle.
 */
#include "game/core/installers/game_scene_installer.h"

#include "engine/rx/frame_streams.h"
#include "game/core/boosters/gameplay_booster_listener.h"
#include "game/core/boosters/booster_service.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/ecs/game_ecs_service.h"
#include "game/core/ecs/game_systems_initializer.h"
#include "game/core/game/application_pause_trigger.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/game/pause_service.h"
#include "game/core/util/lazy_resolve.h"
#include "game/meta/gameplay_menu_hp_restorer.h"
#include "game/meta/health_regeneration_service.h"

namespace game {

void GameSceneInstaller::InstallBindings(engine::di::Container& c, std::shared_ptr<ElementHolder> elementHolder,
                                         Contexts& contexts) {
    c.bind<PauseService>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<PauseService>(scope.resolve<LazyResolve<IEcsContextHandler>>());
        })
        .asSingle();
    // Losing the window's focus or minimising it holds the level until the player is back.
    c.bind<ApplicationPauseTrigger>()
        .fromFactory([](engine::di::Container& scope) {
            // None of the factories here asks for the trigger, so it is bound nonLazy; otherwise
            // it would wait for a first resolve and focus changes could go unheard.
            return std::make_shared<ApplicationPauseTrigger>(*scope.resolve<engine::core::Application>(),
                                                             scope.resolve<PauseService>());
        })
        .asSingle()
        .nonLazy();

    c.bind<ElementHolder>().fromInstance(std::move(elementHolder));
    // Project services such as GameElementFactory hold this same handle, so With(c) is how they
    // reach the scene's holder. It has to be repeated on each install, or they would go on using
    // the container given last time.
    c.resolve<LazyResolve<ElementHolder>>()->With(c);

    // The factory captures only this address and runs on first resolve, so the Contexts object has
    // to be alive then, not just during this call.
    Contexts* root = &contexts;
    c.bind<EcsContextHandler>()
        .to<IEcsContextHandler>()
        .fromFactory([root](engine::di::Container&) { return std::make_shared<EcsContextHandler>(*root); })
        .asSingle();
    c.resolve<LazyResolve<IEcsContextHandler>>()->With(c);

    // Takes the handler itself instead of the lazy handle, so resolving this service also builds
    // the EcsContextHandler over the scene's contexts.
    c.bind<GameECSService>()
        .to<IGameEcsService>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<GameECSService>(scope, scope.resolve<IEcsContextHandler>(),
                                                    scope.resolve<engine::rx::FrameStreams>()->everyUpdate());
        })
        .asSingle();
    c.bind<GameSystemsInitializer>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<GameSystemsInitializer>(scope.resolve<IGameEcsService>(),
                                                            scope.resolve<LazyResolve<IEcsContextHandler>>());
        })
        .asSingle();
    c.bind<GameplayMenuHpRestorer>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<GameplayMenuHpRestorer>(
                scope.resolve<LazyResolve<IEcsContextHandler>>(), scope.resolve<HealthRegenerationService>(),
                scope.resolve<GameElementFactory>(), scope.resolve<GameStatService>(), scope.resolve<BoatConfiguration>());
        })
        .asSingle();
    c.bind<GameplayBoosterListener>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<GameplayBoosterListener>(scope.resolve<BoosterService>(),
                                                             scope.resolve<GameElementFactory>());
        })
        .asSingle();
}

} // namespace game
