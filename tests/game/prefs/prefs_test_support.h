/*
 * Gives each test that derives from the fixture its own folder, a log kept in memory and a
 * settings store using both. A fixture that overrides SetUp calls this one first, because the
 * members are filled there.
 */
#pragma once
// A settings store in a fresh temp folder with a captured log, shared by the saved-settings tests.
#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace game::testing {

class TempSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("game-prefs-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // An earlier run with the same process id may have left files, which the new store must
        // not read.
        std::filesystem::remove_all(dir);
        logger = std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_st>(logText));
        store = openStore();
    }
    void TearDown() override {
        store.reset();
        std::filesystem::remove_all(dir);
    }

    // A second store on the same folder sees only what was saved, so tests use it as a restart.
    [[nodiscard]] std::shared_ptr<engine::storage::SettingsStore> openStore() const {
        return std::make_shared<engine::storage::SettingsStore>(dir, nullptr, logger);
    }

    std::filesystem::path dir;
    std::ostringstream logText;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<engine::storage::SettingsStore> store;
};

} // namespace game::testing
