/*
 * Checks how booster configuration turns from JSON into a BoosterContainer, either from a folder
 * through loadBoosters or from text through parseJsonDocument and readBoosters. The text route
 * lets a test control the fields and needs no file, yet the file name passed along still has to
 * appear in the errors. Faulty input must end in a ConfigError that carries this name and a JSON
 * pointer to the value.
 */
#include "game/core/boosters/booster_data.h"
#include "game/core/boosters/booster_loader.h"

#include "core/configuration/config_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace game;

namespace {

TEST(BoosterLoader, TheShippedFileOffersEveryBoosterType) {
    const BoosterContainer container = loadBoosters(game::testing::shippedConfigDir());
    for (BoosterType type : {BoosterType::HEALTH, BoosterType::FLASH, BoosterType::MAGNET, BoosterType::ARMOR,
                             BoosterType::TIME_DELATION}) {
        const auto data = container.Find(type);
        ASSERT_NE(data, nullptr) << toString(type);
        EXPECT_EQ(data->boosterType, type);
        EXPECT_GT(data->cost, 0);
        EXPECT_EQ(data->boosterViewController, toString(type)) << "pooled and templated under the type's name";
        EXPECT_FALSE(data->icon.empty());
    }
    // NONE is no booster on offer, and together with the five types found above the size check
    // rules out further entries.
    EXPECT_EQ(container.Find(BoosterType::NONE), nullptr);
    EXPECT_EQ(container.Boosters().size(), 5u);
}

// The numbers all differ, so two fields read into each other's place would show. "shield" differs
// from the type's name as well, which proves that boosterViewTemplate is read.
TEST(BoosterLoader, ReadsEveryField) {
    const BoosterContainer container = readBoosters(parseJsonDocument(R"({"boosters": [
        {"boosterType": "ARMOR", "cost": 250, "icon": "armor", "fullDuration": 12.5, "boosterViewTemplate": "shield",
         "physicsConfiguration": {"mass": 2, "friction": 0.5, "size": 0.75, "additionalMinimalSpeedMultiplier": 0.1}}
    ]})",
                                                                      "boosters.json"));
    const auto data = container.Find(BoosterType::ARMOR);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->cost, 250);
    EXPECT_EQ(data->icon, "armor");
    EXPECT_EQ(data->fullDuration, 12.5f);
    EXPECT_EQ(data->boosterViewController, "shield");
    EXPECT_EQ(data->physicsConfiguration.mass, 2.0f);
    EXPECT_EQ(data->physicsConfiguration.friction, 0.5f);
    EXPECT_EQ(data->physicsConfiguration.size, 0.75f);
    EXPECT_EQ(data->physicsConfiguration.additionalMinimalSpeedMultiplier, 0.1f);
}

TEST(BoosterLoader, ErrorsNameTheFileAndTheValue) {
    const nlohmann::json valid = nlohmann::json::parse(R"({"boosters": [
        {"boosterType": "HEALTH", "cost": 10, "icon": "health", "fullDuration": 0,
         "physicsConfiguration": {"mass": 1, "friction": 0.5, "size": 1, "additionalMinimalSpeedMultiplier": 0}}
    ]})");
    struct Case {
        std::function<void(nlohmann::json&)> edit;
        std::string pointer;
        std::string message;
    };
    // A wrong value is named by its own pointer, a missing key by the object that lacks it:
    // without "icon" the error points at /boosters/0. A repeated type is blamed on the later
    // entry, so copying entry 0 to the end gives /boosters/1/boosterType.
    const Case cases[] = {
        {[](auto& j) { j["boosters"] = nlohmann::json::object(); }, "/boosters", "array"},
        {[](auto& j) { j["extra"] = 1; }, "/extra", ""},
        {[](auto& j) { j["boosters"][0]["boosterType"] = "SPEED"; }, "/boosters/0/boosterType",
         "unknown booster type \"SPEED\""},
        {[](auto& j) { j["boosters"][0]["boosterType"] = "NONE"; }, "/boosters/0/boosterType", "unknown booster type"},
        {[](auto& j) { j["boosters"].push_back(j["boosters"][0]); }, "/boosters/1/boosterType", "listed twice"},
        {[](auto& j) { j["boosters"][0]["cost"] = -1; }, "/boosters/0/cost", ""},
        {[](auto& j) { j["boosters"][0]["cost"] = 1.5; }, "/boosters/0/cost", ""},
        {[](auto& j) { j["boosters"][0].erase("icon"); }, "/boosters/0", "icon"},
        {[](auto& j) { j["boosters"][0]["cots"] = 1; }, "/boosters/0/cots", ""},
        {[](auto& j) { j["boosters"][0]["physicsConfiguration"]["mass"] = 0; }, "/boosters/0/physicsConfiguration/mass",
         ""},
    };
    for (const Case& c : cases) {
        // Editing a fresh copy keeps the faults apart: valid stays as it was for the next case.
        nlohmann::json text = valid;
        c.edit(text);
        SCOPED_TRACE(text.dump());
        try {
            (void)readBoosters(parseJsonDocument(text.dump(), "boosters.json"));
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.file(), "boosters.json");
            EXPECT_EQ(e.pointer(), c.pointer) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

class BoosterFile : public game::testing::ConfigDirFixture {};

TEST_F(BoosterFile, AMissingFileIsAnError) {
    // Removes the file from the fixture's private copy; the shipped folder is not touched.
    std::filesystem::remove(dir / kBoostersFileName);
    EXPECT_THROW((void)loadBoosters(dir), ConfigError);
}

} // namespace
