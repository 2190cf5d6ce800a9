#pragma once
// Binds the advertisements and analytics of the run into the project container: the ads manager over the mediation
// adapter, the monetization controller, the analytics manager with its broadcasters, the session service, the game's
// analytics service, and the local stand-ins of the three services they talk to.
#include "engine/core/clock.h"
#include "engine/di/container.h"
#include "game/platform/sdk_settings.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace game {

struct AdsAnalyticsAssets {
    /// Folder of sdk.json (keys, ad units, endpoint).
    std::filesystem::path configDir;
    /// Folder of sdk_stand_ins.json and of the event files.
    std::filesystem::path dataDir;
    std::shared_ptr<const engine::core::Clock> clock;
    /// Replaces the stand-in settings' network state when given.
    std::optional<bool> online;
    /// The stand-ins' behaviour when the data folder has no settings of its own for them.
    StandInSettings standInsWithoutFile;
};

class AdsAnalyticsInstaller {
public:
    /// Needs the engine's Scheduler, FrameStreams, FrameLoop and Application bound; ISoundService and
    /// GameStatService are resolved when first needed.
    static void InstallBindings(engine::di::Container& container, const AdsAnalyticsAssets& assets);
};

} // namespace game
