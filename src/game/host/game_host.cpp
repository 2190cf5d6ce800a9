#include "game/host/game_host.h"

#include "engine/core/scene.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/ecs/game_ecs_service.h"
#include "game/core/ecs/game_systems_initializer.h"
#include "game/core/game/pause_service.h"
#include "game/core/util/game_random.h"
#include "game/core/util/lazy_resolve.h"

#include <spdlog/spdlog.h>

#include <cstdlib>

#ifndef GAME_SOURCE_ASSETS_DIR
#define GAME_SOURCE_ASSETS_DIR "assets"
#endif

namespace game {

std::filesystem::path defaultAssetsDir() {
    if (const char* env = std::getenv("GAME_ASSETS_DIR"); env && *env) return env;
    return GAME_SOURCE_ASSETS_DIR;
}

/// The game scene: its own container (child of the project one) with the entity service and the systems.
class GameHost::GameScene final : public engine::core::Scene {
public:
    explicit GameScene(GameHost& host) : m_host(host) {}

    void onLoad() override {
        m_container = m_host.m_project->createChild();
        auto& c = *m_container;
        auto handler = std::make_shared<EcsContextHandler>(*m_host.m_contexts);
        c.bind<EcsContextHandler>().to<IEcsContextHandler>().fromInstance(handler).asSingle();
        m_host.m_project->resolve<LazyResolve<IEcsContextHandler>>()->With(c);
        c.bind<GameECSService>()
            .to<IGameEcsService>()
            .fromFactory([this](engine::di::Container& scope) {
                return std::make_shared<GameECSService>(scope, scope.resolve<IEcsContextHandler>(),
                                                        m_host.m_frameStreams.everyUpdate());
            })
            .asSingle();
        c.bind<GameSystemsInitializer>()
            .fromFactory([](engine::di::Container& scope) {
                return std::make_shared<GameSystemsInitializer>(scope.resolve<IGameEcsService>(),
                                                                scope.resolve<LazyResolve<IEcsContextHandler>>());
            })
            .asSingle();
        c.bind<PauseService>()
            .fromFactory([](engine::di::Container& scope) {
                return std::make_shared<PauseService>(scope.resolve<LazyResolve<IEcsContextHandler>>());
            })
            .asSingle();
        c.start();
        m_host.m_scene = m_container.get();
        spdlog::info("[SceneService] Scene '{}' loaded", name());
    }

    void onUnload() override {
        m_host.m_scene = nullptr;
        if (m_container) m_container->dispose();
        m_container.reset();
    }

private:
    GameHost& m_host;
    std::unique_ptr<engine::di::Container> m_container;
};

GameHost::GameHost(HostOptions options)
    : m_options(std::move(options)), m_contexts(std::make_unique<Contexts>()),
      m_project(std::make_unique<engine::di::Container>()) {
    if (m_options.assetsDir.empty()) m_options.assetsDir = defaultAssetsDir();
    auto& p = *m_project;
    p.bind<GameRandom>().fromInstance(std::make_shared<GameRandom>(m_options.seed)).asSingle();
    p.bind<LazyResolve<IEcsContextHandler>>().fromInstance(std::make_shared<LazyResolve<IEcsContextHandler>>()).asSingle();
    p.bind<engine::tasks::Scheduler>()
        .fromInstance(std::shared_ptr<engine::tasks::Scheduler>(&m_scheduler, [](auto*) {}))
        .asSingle();
    p.bind<engine::rx::FrameStreams>()
        .fromInstance(std::shared_ptr<engine::rx::FrameStreams>(&m_frameStreams, [](auto*) {}))
        .asSingle();
    p.bind<engine::core::Application>()
        .fromInstance(std::shared_ptr<engine::core::Application>(&m_application, [](auto*) {}))
        .asSingle();
    m_scheduler.setUnhandledExceptionHandler([](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            spdlog::error("Unhandled error in an asynchronous operation: {}", e.what());
        } catch (...) {
            spdlog::error("Unhandled error in an asynchronous operation");
        }
    });
    m_scenes.registerScene(kGameScene, [this] { return std::make_unique<GameScene>(*this); });
    m_loop.attachScenes(&m_scenes);
    m_loop.setStepCallback([this](const engine::core::Time& time) { step(time); });
    p.start();
}

GameHost::~GameHost() { shutdown(); }

void GameHost::start() { m_scenes.loadSceneAdditive(kGameScene); }

int GameHost::runFrames(int frames) { return m_loop.runSteps(frames); }

int GameHost::advance(double realSeconds) { return m_loop.advance(realSeconds); }

void GameHost::shutdown() {
    m_scenes.unloadAll();
    if (m_project) m_project->dispose();
}

void GameHost::feedInput(long long frame) {
    if (!m_inputScript || !m_scene) return;
    if (auto stick = m_inputScript(frame)) {
        InputEntity* input = m_contexts->input->createEntity();
        input->AddInputVector(*stick);
        input->AddName("Player");
    }
}

void GameHost::step(const engine::core::Time& time) {
    // The loop catches nothing by itself: an error of one step is logged and the game keeps running.
    try {
        feedInput(static_cast<long long>(time.frameCount));
        m_frameStreams.tick(time.deltaTime, time.unscaledDeltaTime);
        m_scheduler.tick(time.deltaTime, time.unscaledDeltaTime);
    } catch (const std::exception& e) {
        spdlog::error("[GameLoop] Step {} failed: {}", time.frameCount, e.what());
    }
}

} // namespace game
