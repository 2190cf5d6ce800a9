// End-to-end: a saved value that no game path writes (an edited or damaged settings file) costs only itself. It is
// repaired to the nearest value the game can use, or dropped so that its default applies, with its key logged and
// the file as it was kept aside; values the game itself writes load as they are and quietly.
#include "log_capture.h"
#include "saved_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct SavedValue {
    const char* name;
    std::string key;
    std::string written;                 // the value's text in the file
    std::optional<nlohmann::json> after; // on the disk once the game has loaded it; none: the key is dropped
    bool repaired;
};

void PrintTo(const SavedValue& v, std::ostream* os) {
    *os << v.key << ": " << v.written;
}

/// The progress around the value under test, which must come through whatever that value is.
nlohmann::json progressAround(const std::string& key) {
    nlohmann::json progress = {{"CompletedLevel", 3}, {"CurrentHp", 20}, {"GoldAmount", 250},
                               {"TotalTime", 12.5},   {"Music", 0.5},    {"BlackCatCount", 2}};
    progress.erase(key);
    return progress;
}

class SavedValueRepairs : public ::testing::TestWithParam<SavedValue> {};

TEST_P(SavedValueRepairs, CostOnlyTheValueAndAreLoggedWithTheirKey) {
    const SavedValue& c = GetParam();
    game_test::SavedRun run(std::string("repair_") + c.name);
    fs::create_directories(run.dataDir);
    const nlohmann::json around = progressAround(c.key);
    const std::string text = "{\"" + c.key + "\": " + c.written + ", " + around.dump().substr(1);
    std::ofstream(run.dataDir / "settings.json") << text;

    game::testing::DefaultLogCapture log;
    nlohmann::json onDisk;
    run.withSaved([&](game::GameStatService& stats) {
        onDisk = run.onDisk();
        EXPECT_EQ(stats.CurrentHP(), 20);
    });
    for (const auto& [key, value] : around.items())
        EXPECT_EQ(onDisk[key], value) << key << " is kept";
    if (c.after)
        EXPECT_EQ(onDisk[c.key], *c.after);
    else
        EXPECT_FALSE(onDisk.contains(c.key)) << onDisk.dump();

    const auto lines = log.linesWith("[Storage] \"" + c.key + "\" (");
    if (c.repaired) {
        ASSERT_EQ(lines.size(), 1u) << log.text.str();
        EXPECT_EQ(lines[0].rfind("error ", 0), 0u) << lines[0];
        std::ifstream aside(run.dataDir / "settings.json.corrupt-1");
        std::stringstream kept;
        kept << aside.rdbuf();
        EXPECT_EQ(kept.str(), text) << "the file as it was is kept aside";
    } else {
        EXPECT_TRUE(lines.empty()) << log.text.str();
        EXPECT_FALSE(fs::exists(run.dataDir / "settings.json.corrupt-1"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, SavedValueRepairs,
    ::testing::Values(
        SavedValue{"MusicBeyondADouble", "Music", "1e309", std::nullopt, true},
        SavedValue{"SoundBeyondADouble", "Sound", "-1e309", std::nullopt, true},
        SavedValue{"TotalTimeBeyondADouble", "TotalTime", "1e400", std::nullopt, true},
        SavedValue{"GoldAsAList", "GoldAmount", "[1]", std::nullopt, true},
        SavedValue{"NegativeCompletedLevel", "CompletedLevel", "-1", 0, true},
        SavedValue{"NegativeGold", "GoldAmount", "-1", 0, true},
        SavedValue{"NegativeBlackCats", "BlackCatCount", "-1", 0, true},
        SavedValue{"NegativeTotalTime", "TotalTime", "-3.5", 0.0, true},
        SavedValue{"MusicAboveFull", "Music", "1.5", 1.0, true},
        SavedValue{"SoundFarAboveFull", "Sound", "1.8e19", 1.0, true},
        SavedValue{"NegativeSound", "Sound", "-0.25", 0.0, true},
        SavedValue{"RegenerationTimeGarbage", "LastHpUpdateTime", "\"soon\"", std::nullopt, true},
        SavedValue{"RegenerationTimeEmpty", "LastHpUpdateTime", "\"\"", std::nullopt, true},
        SavedValue{"RegenerationTimeNegative", "LastHpUpdateTime", "\"-1\"", std::nullopt, true},
        SavedValue{"RegenerationTimePastTheYear9999", "LastHpUpdateTime", "\"3155378976000000000\"", std::nullopt,
                   true},
        SavedValue{"RegenerationTimeLargestInt64", "LastHpUpdateTime", "\"9223372036854775807\"", std::nullopt, true},
        SavedValue{"RegenerationTimeSmallestInt64", "LastHpUpdateTime", "\"-9223372036854775808\"", std::nullopt, true},
        SavedValue{"RegenerationTimeBeyondInt64", "LastHpUpdateTime", "\"99999999999999999999\"", std::nullopt, true},
        SavedValue{"RegenerationTimeAsANumber", "LastHpUpdateTime", "638000000", std::nullopt, true},
        // What the game itself writes loads as it is.
        SavedValue{"RegenerationTimeInTheFuture", "LastHpUpdateTime", "\"700000000000000000\"", "700000000000000000",
                   false},
        SavedValue{"RegenerationTimeAtTheLastTick", "LastHpUpdateTime", "\"3155378975999999999\"",
                   "3155378975999999999", false},
        SavedValue{"MusicOff", "Music", "0.0", 0.0, false}, SavedValue{"MusicFull", "Music", "1.0", 1.0, false},
        SavedValue{"NoGold", "GoldAmount", "0", 0, false},
        SavedValue{"LastLevel", "CompletedLevel", "2147483647", 2147483647, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
