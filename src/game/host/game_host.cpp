#include "game/host/game_host.h"

#include "engine/core/scene.h"
#include "game/audio/sound_table.h"
#include "game/audio/sounds_manager.h"
#include "game/application_management/boostrap_starter.h"
#include "game/core/boosters/booster_container.h"
#include "game/meta/main_menu_scene_installer.h"
#include "game/meta/main_menu_ui.h"
#include "game/core/elements/element_holder.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/camera/camera_holder.h"
#include "game/core/camera/camera_holder_controller.h"
#include "game/core/installers/exit_handler.h"
#include "game/host/ad_overlay.h"
#include "game/host/popup_layer.h"
#include "game/platform/sdk_stand_ins.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/game_ui_installer.h"
#include "game/core/installers/game_scene_installer.h"
#include "game/core/installers/project_installer.h"
#include "game/core/util/game_random.h"
#include "engine/storage/settings_store.h"
#include "game/core/game/session_progress_saver.h"

#include <spdlog/spdlog.h>

namespace game {

/// The game scene: its own container (child of the project one) with the entity service and the systems.
class GameHost::GameScene final : public engine::core::Scene {
public:
    explicit GameScene(GameHost& host) : m_host(host) {}

    void onLoad() override {
        m_container = m_host.m_project->createChild();
        m_holder = std::make_shared<ElementHolder>(ElementHolderSettings{}, &m_host.m_worldRoot);
        // Whatever the window's shape, the whole play area stays on screen.
        m_host.m_camera->SetFramedWalls(&m_holder->WallController());
        m_cameraHolder = &m_host.m_worldRoot.emplaceChild<CameraHolder>();
        GameSceneInstaller::InstallBindings(*m_container, m_holder, *m_host.m_contexts);
        GameUiInstaller::InstallSceneBindings(*m_container);
        m_host.m_popupLayer->installSceneBindings(*m_container);
        m_container->start();
        m_host.m_scene = m_container.get();
        m_host.m_ui = m_container->resolve<GameUIController>();
        m_host.m_popupLayer->sceneStarted(*m_container);
    }

    void onUnload() override {
        m_host.m_scene = nullptr;
        // The camera lives on: it must let go of the scene's play area and boat.
        m_host.m_camera->SetConfiner(nullptr);
        m_host.m_camera->SetFollowTarget(nullptr);
        m_host.m_camera->SetFramedWalls(nullptr);
        m_host.m_popupLayer->sceneUnloaded();
        m_host.m_ui.reset();
        if (m_container) m_container->dispose();
        m_container.reset();
        m_holder.reset();
        if (m_cameraHolder) m_host.m_worldRoot.removeChild(*m_cameraHolder);
        m_cameraHolder = nullptr;
    }

private:
    GameHost& m_host;
    std::unique_ptr<engine::di::Container> m_container;
    std::shared_ptr<ElementHolder> m_holder;
    CameraHolder* m_cameraHolder = nullptr;
};

/// The first scene: its installer starts the application.
class GameHost::StartScene final : public engine::core::Scene {
public:
    explicit StartScene(GameHost& host) : m_host(host) {}

    void onLoad() override {
        m_container = m_host.m_project->createChild();
        BoostrapStarter::InstallBindings(*m_container);
        m_container->start();
    }

    void onUnload() override {
        if (m_container) m_container->dispose();
        m_container.reset();
    }

private:
    GameHost& m_host;
    std::unique_ptr<engine::di::Container> m_container;
};

/// The main menu: its own container with the menu's services, and its interface.
class GameHost::MainMenuScene final : public engine::core::Scene {
public:
    explicit MainMenuScene(GameHost& host) : m_host(host) {}

    void onLoad() override {
        m_container = m_host.m_project->createChild();
        MainMenuSceneInstaller::InstallBindings(*m_container);
        auto menu = std::make_shared<MainMenuUI>(*m_container->resolve<PopupKit>(),
                                                 *m_container->resolve<BoosterContainer>(),
                                                 *m_container->resolve<GameStatService>());
        menu->SetScreenSize(kViewportWidth, kViewportHeight);
        menu->Construct(*m_container);
        m_container->start();
        m_host.m_menu = std::move(menu);
    }

    void onUnload() override {
        m_host.m_menu.reset();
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
    if (m_options.dataDir.empty()) m_options.dataDir = std::filesystem::temp_directory_path() / "boat_rescue";
    std::filesystem::create_directories(m_options.dataDir);
    m_configuration = m_options.configuration
                          ? m_options.configuration
                          : std::make_shared<const GameConfiguration>(loadGameConfiguration(m_options.assetsDir / "config"));

    auto& p = *m_project;
    auto unowned = [](auto* object) { return std::shared_ptr<std::remove_pointer_t<decltype(object)>>(object, [](auto*) {}); };
    p.bind<GameRandom>().fromInstance(std::make_shared<GameRandom>(m_options.seed));
    p.bind<engine::tasks::Scheduler>().fromInstance(unowned(&m_scheduler));
    p.bind<engine::rx::FrameStreams>().fromInstance(unowned(&m_frameStreams));
    p.bind<engine::core::Application>().fromInstance(unowned(&m_application));
    p.bind<engine::core::SceneManager>().fromInstance(unowned(&m_scenes));
    p.bind<engine::core::FrameLoop>().fromInstance(unowned(&m_loop)); // its time scale stops while an ad shows
    ProjectAssets assets;
    assets.configuration = m_configuration;
    assets.dataDir = m_options.dataDir;
    assets.configDir = m_options.assetsDir / "config";
    assets.poolRoot = &m_poolRoot;
    assets.scheduler = &m_scheduler;
    SoundTable sounds = loadSoundTable(assets.configDir);
    m_sounds = std::make_shared<SoundsManager>(
        SoundsManagerSettings{sounds.categories, sounds.mixerParameters, m_options.assetsDir / "sounds",
                              m_options.audioBackend},
        sounds.container);
    assets.soundsManager = m_sounds;
    assets.clock = m_options.clock;
    assets.online = m_options.online;
    assets.standInsWithoutFile = m_options.standInsWithoutFile;
    assets.startLevel = m_options.level;
    ProjectInstaller::InstallBindings(p, assets);
    GameUiInstaller::InstallProjectBindings(p, kViewportWidth, kViewportHeight);
    m_popupLayer = std::make_unique<PopupLayer>(m_scheduler);
    m_popupLayer->installProjectBindings(p, m_options.popupKit);
    const engine::input::PointerInput& input = m_options.pointerInput ? *m_options.pointerInput : m_scriptPointers;
    m_popupLayer->attach(input, [this](const engine::input::PointerEvent& e) {
        if (m_menu) return m_menu->HandlePointer(e);
        return m_ui && m_ui->HandlePointer(e);
    });
    // Esc on the desktop and a device's back key close the advertisement on screen, else the top popup, or open
    // the pause popup.
    m_gizmos.Start(m_contexts.get());
    m_keySubscriptions.add(input.onKeyDown().subscribe([this](const engine::input::KeyEvent& key) {
        if (key.repeat) return;
        if (key.key == engine::input::Key::F3) {
            m_gizmos.Toggle();
            return;
        }
        if (key.key != engine::input::Key::Escape && key.key != engine::input::Key::Back) return;
        if (m_adOverlay && m_adOverlay->Visible())
            m_adOverlay->Close();
        else
            m_popupLayer->pressBack();
    }));
    if (m_options.projectExtras) m_options.projectExtras(p);
    m_adOverlay = std::make_unique<AdOverlay>(m_popupLayer->canvas().root(), p.resolve<SdkStandIns>()->AdNetwork(),
                                              *p.resolve<PopupKit>());
    m_camera = p.resolve<CameraHolderController>();
    // While the application is paused (the window lost its focus or is minimised) nothing is heard: the music and
    // the sounds hold where they are and go on when the player is back. An advertisement's own pause of the music
    // is kept apart, so neither ending lets the other's silence go.
    m_applicationSubscriptions.add(
        m_application.onPause().subscribe([this](const bool& paused) { m_sounds->Audio().setHeld(paused); }));

    m_scheduler.setUnhandledExceptionHandler([](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            spdlog::error("Unhandled error in an asynchronous operation: {}", e.what());
        } catch (...) {
            spdlog::error("Unhandled error in an asynchronous operation");
        }
    });
    m_scenes.registerScene(kStartScene, [this] { return std::make_unique<StartScene>(*this); });
    m_scenes.registerScene(kGameScene, [this] { return std::make_unique<GameScene>(*this); });
    m_scenes.registerScene(kMainMenuScene, [this] { return std::make_unique<MainMenuScene>(*this); });
    m_loop.attachScenes(&m_scenes);
    m_loop.setStepCallback([this](const engine::core::Time& time) { step(time); });
    p.start();
    m_progressSaver = p.resolve<SessionProgressSaver>();
    m_exitHandler = std::make_shared<ExitHandler>(p.resolve<LazyResolve<IEcsContextHandler>>(),
                                                  p.resolve<GameStatService>(), p.tryResolve<IAnalyticsManager>(),
                                                  p.tryResolve<GameAnalyticService>(), m_progressSaver, m_application);
}

GameHost::~GameHost() { shutdown(); }

void GameHost::start() { m_scenes.loadSceneAdditive(kStartScene); }

int GameHost::runFrames(int frames) { return m_loop.runSteps(frames); }

bool GameHost::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int f = 0; f < maxFrames && !done(); ++f) {
        if (m_loop.runSteps(1) == 0) break;
    }
    return done();
}

int GameHost::advance(double realSeconds) { return m_loop.advance(realSeconds); }

void GameHost::shutdown() {
    if (!m_project || m_project->disposed()) return;
    m_keySubscriptions.dispose();
    m_application.quit(); // the exit handler saves the session while the world is still there
    m_scenes.unloadAll();
    // Whatever changed after the exit handler's save; a save that just failed is not tried (and logged) twice.
    if (auto store = m_project->tryResolve<engine::storage::SettingsStore>()) store->saveIfChanged();
    m_project->dispose();
}

GameEntity* GameHost::levelEntity() const {
    if (!m_scene) return nullptr;
    return m_contexts->game->getGroup(GameMatcher::LevelConfiguration()).getSingleEntity();
}

void GameHost::feedInput(long long frame) {
    if (!m_inputScript || !m_scene) return;
    // A finger that goes down in the lower middle of the screen and is dragged as far as the stick asks (the
    // range in interface units, so the same script steers alike on every screen size).
    const engine::Vector2 screen =
        m_ui ? m_ui->Canvas().screenSize() : engine::Vector2{float(kViewportWidth), float(kViewportHeight)};
    const float unit = m_ui ? m_ui->Canvas().scaleFactor() : 1.0f;
    const engine::Vector2 anchor{screen.x * 0.5f, screen.y * 0.72f};
    if (auto stick = m_inputScript(frame)) {
        if (!m_scriptFingerDown) {
            m_scriptPointers.injectDown(engine::input::kMousePointer, anchor, engine::input::PointerSource::Touch);
            m_scriptFingerDown = true;
        }
        // Screen y grows downwards while the stick's y is world Z (up on screen).
        const engine::Vector2 offset = engine::Vector2{stick->x, -stick->y} * (kScriptedStickRange * unit);
        m_scriptPointers.injectMove(engine::input::kMousePointer, anchor + offset);
    } else if (m_scriptFingerDown) {
        m_scriptPointers.injectUp(engine::input::kMousePointer, anchor);
        m_scriptFingerDown = false;
    }
}

void GameHost::tapScreen(engine::Vector2 screen) {
    constexpr engine::input::PointerId kTapFinger = engine::input::kMousePointer + 1; // the stick keeps its own
    m_scriptPointers.injectDown(kTapFinger, screen, engine::input::PointerSource::Touch);
    m_scriptPointers.injectUp(kTapFinger, screen);
}

void GameHost::step(const engine::core::Time& time) {
    // An error of one step is logged with its tag and the game keeps running.
    try {
        feedInput(static_cast<long long>(time.frameCount));
        m_frameStreams.tick(time.deltaTime, time.unscaledDeltaTime);
        m_scheduler.tick(time.deltaTime, time.unscaledDeltaTime);
        m_popupLayer->step(time.deltaTime, time.unscaledDeltaTime);
        m_adOverlay->Update();
        m_worldRoot.updateTree(time);
        m_sounds->Update(time.deltaTime, time.unscaledDeltaTime, time.time);
        m_camera->Update(time);
        if (m_ui) m_ui->Update(time);
        m_progressSaver->SaveIfRequested(); // a level's end reaches the disk with the whole frame counted
    } catch (const std::exception& e) {
        spdlog::error("[GameLoop] Step {} failed: {}", time.frameCount, e.what());
    }
}

} // namespace game
