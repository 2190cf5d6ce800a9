#pragma once
// Saved progress over a settings store in a fresh temp folder, for tests that need a real GameStatService.
#include "engine/storage/settings_store.h"
#include "game/core/configuration/boat_configuration.h"
#include "game/core/game/game_stat_service.h"
#include "game/prefs/custom_player_prefs.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace game::testing {

/// Owns the temp folder, the store, the settings facade and the stat service; removes the folder at the end.
struct TempGameStats {
    std::filesystem::path dir;
    std::shared_ptr<spdlog::logger> logger =
        std::make_shared<spdlog::logger>("stats-test", std::make_shared<spdlog::sinks::null_sink_st>());
    std::shared_ptr<engine::storage::SettingsStore> store;
    std::shared_ptr<CustomPlayerPrefs> prefs;
    std::shared_ptr<GameStatService> stats;

    explicit TempGameStats(std::shared_ptr<const BoatConfiguration> boat = std::make_shared<BoatConfiguration>()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("game-stats-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        store = std::make_shared<engine::storage::SettingsStore>(dir, nullptr, logger);
        prefs = std::make_shared<CustomPlayerPrefs>(store, "device-test", logger);
        stats = std::make_shared<GameStatService>(std::move(boat), prefs, logger);
    }
    ~TempGameStats() {
        stats.reset();
        prefs.reset();
        store.reset(); // saves what is pending, into the folder removed next
        std::filesystem::remove_all(dir);
    }
    TempGameStats(const TempGameStats&) = delete;
    TempGameStats& operator=(const TempGameStats&) = delete;
};

} // namespace game::testing
