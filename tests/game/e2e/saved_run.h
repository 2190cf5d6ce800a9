#pragma once
// A data folder of its own for an end-to-end run, and the saved progress as a fresh host sees it.
#include "game/core/game/game_stat_service.h"
#include "game/host/game_host.h"
#include "game/prefs/custom_player_prefs.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace game_test {

struct SavedRun {
    explicit SavedRun(const std::string& name)
        : dataDir(std::filesystem::temp_directory_path() / ("boat_rescue_run_" + name)) {
        std::filesystem::remove_all(dataDir);
    }
    ~SavedRun() { std::filesystem::remove_all(dataDir); }
    SavedRun(const SavedRun&) = delete;
    SavedRun& operator=(const SavedRun&) = delete;

    [[nodiscard]] game::HostOptions options(int level = 0) const {
        game::HostOptions o;
        o.online = true; // the same run with or without a network on this machine
        o.seed = 5;
        o.level = level;
        o.dataDir = dataDir;
        return o;
    }
    /// Headless runs step far faster than real time: the ad stand-in then ends each advertisement on its next
    /// update instead of keeping it on screen for its real seconds.
    void endAdsAtOnce() const {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "sdk_stand_ins.json") << R"({"ads": {"duration_seconds": 0}})";
    }
    /// Runs `fn` on the saved progress and settings of a host that is not started; what it writes is saved.
    template <class Fn> void withSaved(Fn&& fn) const {
        game::GameHost host(options());
        auto& project = host.projectContainer();
        if constexpr (std::is_invocable_v<Fn, game::GameStatService&, game::CustomPlayerPrefs&>)
            fn(*project.resolve<game::GameStatService>(), *project.resolve<game::CustomPlayerPrefs>());
        else
            fn(*project.resolve<game::GameStatService>());
        host.shutdown();
    }

    /// The settings file as it is on the disk now (null when there is none), as a killed game would leave it.
    [[nodiscard]] nlohmann::json onDisk() const {
        std::ifstream in(dataDir / "settings.json");
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }

    std::filesystem::path dataDir;
};

} // namespace game_test
