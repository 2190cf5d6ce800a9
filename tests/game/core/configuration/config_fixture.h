#pragma once
// A private copy of the shipped configuration in a temp folder, with single files replaced per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace game::testing {

/// The shipped assets/config folder of this checkout.
inline std::filesystem::path shippedConfigDir() {
    return std::filesystem::path(GAME_TEST_ASSETS_DIR) / "config";
}

/// Copies the shipped configuration into a fresh temp folder that is removed afterwards.
class ConfigDirFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::path(::testing::TempDir()) / ("config_" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const auto& entry : std::filesystem::directory_iterator(shippedConfigDir()))
            if (entry.path().extension() == ".json") std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// Replaces (or creates) one file of the copy.
    void write(const std::string& fileName, const std::string& text) const {
        std::ofstream(dir / fileName, std::ios::trunc) << text;
    }

    std::filesystem::path dir;
};

} // namespace game::testing
