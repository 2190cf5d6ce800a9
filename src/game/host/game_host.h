#pragma once
// The game's runtime, shared by the desktop host, the end-to-end tests and the benchmarks: the fixed-step loop,
// the per-frame streams and tasks, the project container and the scenes. No window here: the desktop host draws.
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/di/container.h"
#include "engine/input/pointer_input.h"
#include "engine/math/vector.h"
#include "engine/rx/disposable.h"
#include "engine/rx/frame_streams.h"
#include "engine/tasks/scheduler.h"
#include "game/core/camera/ecs_gizmos_drawer.h"
#include "game/core/configuration/game_configuration.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/generated/contexts.h"
#include "game/host/assets_location.h"
#include "game/platform/sdk_settings.h"
#include "game/scene_management/scene_service.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace game {

struct HostOptions {
    std::uint32_t seed = 1;
    /// Level to start; 0 means the next uncompleted one.
    int level = 0;
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    /// Configuration to play instead of the one in assetsDir (tests and benchmarks).
    std::shared_ptr<const GameConfiguration> configuration;
    /// Extra project bindings of the host that runs the game (art for the interface, for instance).
    std::function<void(engine::di::Container&)> projectExtras;
    /// Pointer events for the popups, the in-level interface and the joystick (none: only scripted input).
    const engine::input::PointerInput* pointerInput = nullptr;
    /// Fonts and sprites of the popups (none: laid out without art, as in headless runs).
    PopupKit popupKit;
    /// The sound device: by default the one SDL picks, silent with the dummy driver or without a device.
    engine::audio::AudioBackend audioBackend = engine::audio::AudioBackend::Auto;
    /// Time of day and real time (none: the system's clocks); tests move it by hand.
    std::shared_ptr<const engine::core::Clock> clock;
    /// A fixed network state instead of the device's (none: the data folder's stand-in settings, else the
    /// device). Tests fix it so that they play the same on a machine without a network.
    std::optional<bool> online;
    /// The stand-ins' behaviour (ads, network, attribution) when the data folder has no sdk_stand_ins.json; runs
    /// that must not write into the data folder set theirs here.
    StandInSettings standInsWithoutFile;
};

class GameHost {
public:
    /// The scenes the host registers, under the names the scene service loads them by.
    static constexpr const char* kGameScene = SceneService::GAME_SCENE_NAME;
    static constexpr const char* kStartScene = SceneService::START_SCENE_NAME;
    static constexpr const char* kMainMenuScene = SceneService::MAIN_MENU_SCENE;
    /// How far, in interface units, the scripted finger drags for a stick of length 1.
    static constexpr float kScriptedStickRange = 50.0f;
    /// The portrait screen the interface is laid out for.
    static constexpr int kViewportWidth = 540;
    static constexpr int kViewportHeight = 960;

    explicit GameHost(HostOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// Loads the start scene on the next step; its installer starts the application, which loads the game scene
    /// and starts the chosen level in it a few steps later.
    void start();
    /// Runs exactly `frames` simulation steps as fast as possible; returns how many ran.
    int runFrames(int frames);
    /// Runs steps until `done()` holds (it is checked before each) or `maxFrames` ran; returns whether it holds.
    bool runUntil(const std::function<bool()>& done, int maxFrames);
    /// Windowed: feeds real time to the fixed-step loop.
    int advance(double realSeconds);
    /// Orderly shutdown: unloads every scene (the game scene clears its entities).
    void shutdown();

    /// Per-step joystick source for scripted play: returns the stick vector for a frame, or nothing (released).
    /// The stick is played as a finger on the screen (down, drag, up), through the same interface and joystick
    /// as a player's touches.
    using InputScript = std::function<std::optional<engine::Vector2>(long long frame)>;
    void setInputScript(InputScript script) { m_inputScript = std::move(script); }
    /// The pointers (and keys) the scripted finger plays on when no real input is attached: tests tap the
    /// interface and press keys through them, in viewport pixels, the way a player's touches arrive.
    [[nodiscard]] engine::input::PointerInput& scriptedPointers() { return m_scriptPointers; }
    /// A scripted tap at `screen` (pixels of the screen the popups are laid out on): a second finger goes down and
    /// up there at once, routed like a player's touch (popups first, then the interface and the joystick).
    void tapScreen(engine::Vector2 screen);

    [[nodiscard]] engine::di::Container& projectContainer() { return *m_project; }
    /// The game scene's container while it is loaded, else nullptr.
    [[nodiscard]] engine::di::Container* sceneContainer() const { return m_scene; }
    [[nodiscard]] Contexts& contexts() { return *m_contexts; }
    [[nodiscard]] engine::core::FrameLoop& loop() { return m_loop; }
    [[nodiscard]] engine::core::Application& application() { return m_application; }
    [[nodiscard]] engine::core::SceneManager& scenes() { return m_scenes; }
    [[nodiscard]] const HostOptions& options() const { return m_options; }
    [[nodiscard]] const GameConfiguration& configuration() const { return *m_configuration; }
    /// Root of the scene's node tree (element views hang below it).
    [[nodiscard]] engine::core::Node& worldRoot() { return m_worldRoot; }
    /// The game scene's interface while the scene is loaded, else nullptr.
    [[nodiscard]] class GameUIController* gameUI() const { return m_ui.get(); }
    /// The main menu's interface while its scene is loaded, else nullptr.
    [[nodiscard]] class MainMenuUI* mainMenu() const { return m_menu.get(); }
    /// The popups on their canvas above the interface.
    [[nodiscard]] class PopupLayer& popupLayer() const { return *m_popupLayer; }
    /// The advertisement placeholder above the popups.
    [[nodiscard]] class AdOverlay& adOverlay() const { return *m_adOverlay; }
    /// The camera that follows the boat.
    [[nodiscard]] class CameraHolderController& camera() const { return *m_camera; }
    /// The debug shapes of the simulation over the water; F3 shows and hides them.
    [[nodiscard]] ECSGIzmosDrawer& gizmos() { return m_gizmos; }
    /// The audio manager.
    [[nodiscard]] class SoundsManager& sounds() const { return *m_sounds; }
    /// The level entity while a level runs, else nullptr.
    [[nodiscard]] GameEntity* levelEntity() const;

private:
    class GameScene;
    class StartScene;
    class MainMenuScene;
    void step(const engine::core::Time& time);
    void feedInput(long long frame);

    HostOptions m_options;
    std::shared_ptr<const GameConfiguration> m_configuration;
    std::unique_ptr<Contexts> m_contexts;
    engine::core::Node m_worldRoot{"World"};
    engine::core::Node m_poolRoot{"Pool"};
    ECSGIzmosDrawer m_gizmos;
    engine::core::FrameLoop m_loop;
    engine::core::SceneManager m_scenes;
    engine::core::Application m_application;
    engine::rx::FrameStreams m_frameStreams;
    engine::tasks::Scheduler m_scheduler;
    std::unique_ptr<engine::di::Container> m_project;
    engine::di::Container* m_scene = nullptr;
    InputScript m_inputScript;
    engine::input::PointerInput m_scriptPointers; // the scripted finger, when no real input is attached
    bool m_scriptFingerDown = false;
    engine::rx::CompositeDisposable m_keySubscriptions;
    engine::rx::CompositeDisposable m_applicationSubscriptions;
    std::shared_ptr<class ExitHandler> m_exitHandler;
    std::shared_ptr<class SessionProgressSaver> m_progressSaver;
    std::shared_ptr<class GameUIController> m_ui;
    std::shared_ptr<class MainMenuUI> m_menu;
    std::shared_ptr<class CameraHolderController> m_camera;
    std::shared_ptr<class SoundsManager> m_sounds;
    std::unique_ptr<class PopupLayer> m_popupLayer;
    std::unique_ptr<class AdOverlay> m_adOverlay; // on the popups' canvas: goes before it
};

} // namespace game
