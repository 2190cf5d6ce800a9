#pragma once
// Fills the project container: the long-lived services of the game and the configuration they hold.
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/di/container.h"
#include "engine/tasks/scheduler.h"
#include "game/core/configuration/game_configuration.h"
#include "game/platform/sdk_settings.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace game {

class SoundsManager;

/// What the project installer is given instead of editor fields.
struct ProjectAssets {
    std::shared_ptr<const GameConfiguration> configuration;
    /// Folder of the configuration files (boosters, tutorials and the interface animations are read from it).
    std::filesystem::path configDir;
    /// Folder of the stored settings (the player's progress).
    std::filesystem::path dataDir;
    /// Parent node of pooled views.
    engine::core::Node* poolRoot = nullptr;
    engine::tasks::Scheduler* scheduler = nullptr;
    /// Template key of the player's boat view.
    std::string playerElementView = "Boat";
    /// The audio manager of the run.
    std::shared_ptr<SoundsManager> soundsManager;
    /// Time of day and real time (none: the system's clocks).
    std::shared_ptr<const engine::core::Clock> clock;
    /// A fixed network state instead of the device's (none: the stand-in settings, else the device).
    std::optional<bool> online;
    /// The stand-ins' behaviour when the data folder has no settings of its own for them.
    StandInSettings standInsWithoutFile;
    /// Level to start the run with; 0 means the next uncompleted one.
    int startLevel = 0;
};

class ProjectInstaller {
public:
    /// Binds every project service; all single instances, created on first use unless initialisable. The host
    /// binds the engine's Scheduler, FrameStreams, Application and SceneManager first.
    static void InstallBindings(engine::di::Container& container, const ProjectAssets& assets);
};

} // namespace game
