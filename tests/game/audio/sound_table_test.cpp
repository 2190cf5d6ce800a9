// The sound table: the shipped one is complete and every sound the game asks for has its file; bad entries are
// reported with their JSON pointer and silence only the sounds they were meant for.
#include "engine/audio/audio_system.h"
#include "game/audio/sound_categories.h"
#include "game/audio/sound_table.h"
#include "game/core/util/consts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace game;
namespace fs = std::filesystem;

// Loads the shipped sound table and small tables written as JSON text, and checks which properties
// a key gets and which problems are reported. The shipped table is compared with the keys in the
// code, the category names and the files on disk, so a gap between them fails under the name of
// the key. The written tables show the order of lookup and how far one bad entry reaches.
// Throughout, a key for which PropertiesForSound returns nothing is a silenced key.
const fs::path kAssets = GAME_TEST_ASSETS_DIR;

/// Every sound key the game's code plays.
std::set<std::string> KeysTheCodePlays() {
    // The single keys are listed by hand, so a new constant in Consts has to be added here to be
    // checked. The arena tracks and the two tables below are taken whole, and the set drops keys
    // that occur twice.
    std::set<std::string> keys{Consts::Music::MainMenu,     Consts::Sound::PiratePopup, Consts::Sound::ParrotFly,
                               Consts::Sound::WaterLanding, Consts::UI::ButtonClick,    Consts::UI::AddCoins};
    keys.insert(Consts::Music::ArenaMusic().begin(), Consts::Music::ArenaMusic().end());
    // Iterates over pointers, so the two tables are not copied into the list.
    for (const auto* table : {&Consts::Sound::ShockedSounds(), &Consts::Sound::PositiveSounds()})
        for (const auto& [type, list] : *table)
            keys.insert(list.begin(), list.end());
    return keys;
}

TEST(SoundTable, EverySoundTheGameUsesHasItsFileAndItsCategory) {
    const SoundTable table = loadSoundTable(kAssets / "config");
    // Fatal, because the container is dereferenced from here on.
    ASSERT_NE(table.container, nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(table.problems.empty()) << table.problems.front();
    std::set<std::string> keys = KeysTheCodePlays();
    // Adds the keys that the table itself configures, so an entry for a sound without a file fails
    // as well.
    for (const auto& entry : table.container->CustomSoundSettings())
        keys.insert(entry.sound);
    std::set<std::string> categories;
    for (const auto& category : table.categories)
        categories.insert(category.name);
    for (const char* needed : {SoundCategories::Ingame, SoundCategories::Music, SoundCategories::UI})
        EXPECT_TRUE(categories.contains(needed)) << needed;

    for (const std::string& key : keys) {
        const SoundKeyRoute route = RouteSoundKey(key);
        // The category is looked at only for a routable key; a key that cannot be routed fails by
        // itself.
        EXPECT_TRUE(route.routable() && categories.contains(std::string(route.category))) << key;
        EXPECT_TRUE(table.container->PropertiesForSound(key)) << key << " is silenced";
        const fs::path wav = kAssets / "sounds" / (key + ".wav");
        const fs::path ogg = kAssets / "sounds" / (key + ".ogg");
        // If neither file exists this is the .ogg path, and checkSoundFile has to deal with the
        // missing sound.
        const fs::path file = fs::exists(wav) ? wav : ogg;
        EXPECT_NO_THROW(engine::audio::checkSoundFile(file.string())) << key;
    }
    // The music loops and reaches the music parameter.
    const auto music = table.container->PropertiesForSound(Consts::Music::MainMenu);
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->Loop());
    // Stays false when the parameter is absent, so a missing MusicVolume fails just like a wrong
    // one. The list has to be exactly Music: a second category under the same parameter would
    // follow the music volume too.
    bool musicParameter = false;
    for (const auto& parameter : table.mixerParameters)
        if (parameter.name == "MusicVolume")
            musicParameter = parameter.categories == std::vector<std::string>{SoundCategories::Music};
    EXPECT_TRUE(musicParameter);
}

TEST(SoundTable, PropertiesComeFromTheKeyThenItsCategoryThenTheDefaults) {
    const JsonDocument doc = parseJsonDocument(R"({
        "categories": [{"name": "Default"}, {"name": "Ingame"}, {"name": "UI"}],
        "categorySettings": [{"category": "Ingame", "defaultProvider": {"volume": 0.5}},
                             {"category": "Default", "defaultProvider": {"volume": 0.25}}],
        "customSoundSettings": [{"sound": "Ingame/blackcat", "provider": {"volume": 0.9}},
                                {"sound": "Ingame/blackcat", "provider": {"volume": 0.8}}],
        "defaultSoundProperties": {"volume": 0.7}})",
                                               "sounds.json");
    const SoundTable table = readSoundTable(doc);
    ASSERT_TRUE(table.problems.empty()) << table.problems.front();
    const auto& c = *table.container;
    struct Case {
        const char* key;
        float volume;
    };
    // The five volumes in the table all differ, so each result tells which entry answered: 0.8 is
    // the second blackcat entry, 0.5 the Ingame provider and 0.7 the defaults. A result of 0.25
    // would mean that the Default category's provider had been used.
    for (const Case& test : {Case{"Ingame/blackcat", 0.8f},  // its own, the later entry
                             Case{"Ingame/catFight", 0.5f},  // its category's
                             Case{"Ingame\\blackcat", 0.5f}, // not the same key, but the same category
                             Case{"UI/click", 0.7f},         // a category without a provider
                             Case{"click", 0.7f}}) {         // a bare key: not the Default category's provider
        const auto properties = c.PropertiesForSound(test.key);
        ASSERT_TRUE(properties) << test.key;
        EXPECT_FLOAT_EQ(properties->Volume(), test.volume) << test.key;
    }
}

// One case: a table with a single fault and the reach that fault should have. Each table is
// otherwise valid, because the test demands exactly one problem.
struct BadEntry {
    const char* name;
    const char* json;
    const char* pointer;    // where the report points
    const char* silentKey;  // a key that now plays nothing ("" for none)
    const char* playingKey; // a key that still plays
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadEntry. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadEntry& bad, std::ostream* os) { *os << bad.name; }

// Empty on purpose: it only gives TEST_P its parameter type.
class SoundTableBadEntry : public ::testing::TestWithParam<BadEntry> {};

TEST_P(SoundTableBadEntry, IsReportedAtItsPointerAndSilencesOnlyItsSounds) {
    const BadEntry& bad = GetParam();
    const SoundTable table = readSoundTable(parseJsonDocument(bad.json, "sounds.json"));
    // Fatal, since problems[0] is read next. More than one report for the same fault fails here
    // too.
    ASSERT_EQ(table.problems.size(), 1u);
    // A substring search: a report that goes on after the expected pointer, with a deeper path or
    // an explanation, matches as well.
    EXPECT_NE(table.problems[0].find(std::string("sounds.json: ") + bad.pointer), std::string::npos)
        << table.problems[0];
    // A bad entry costs its own sounds, not the whole table.
    ASSERT_NE(table.container, nullptr);
    if (*bad.silentKey) {
        EXPECT_FALSE(table.container->PropertiesForSound(bad.silentKey));
    }
    EXPECT_TRUE(table.container->PropertiesForSound(bad.playingKey));
}

// The silent key shows how far each fault reaches. A bad provider silences its own key, and a bad
// category setting silences the category. A bad defaultSoundProperties silences the keys that fall
// back to it: Ingame/a has nothing else, while UI/click has its category's provider and plays on.
// Where the silent key is empty, the faulty entry belongs to no sound that could play, or concerns
// the mixer alone. The lambda at the end names each case after its name field, which therefore
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundTableBadEntry,
    ::testing::Values(
        BadEntry{"NegativeVolume",
                 R"({"categories": [{"name": "Ingame"}],
                     "customSoundSettings": [{"sound": "Ingame/a", "provider": {"volume": -0.5}}]})",
                 "/customSoundSettings/0/provider/volume", "Ingame/a", "Ingame/b"},
        BadEntry{"UnknownCategorySettings",
                 R"({"categories": [{"name": "Ingame"}],
                     "categorySettings": [{"category": "Voice", "initialPoolSize": 2}]})",
                 "/categorySettings/0/category", "", "Ingame/a"},
        BadEntry{"BadCategoryPool",
                 R"({"categories": [{"name": "Ingame"}, {"name": "UI"}],
                     "categorySettings": [{"category": "UI", "maxPoolSize": -7}]})",
                 "/categorySettings/0/maxPoolSize", "UI/click", "Ingame/a"},
        BadEntry{"KeyOfAnUnknownCategory",
                 R"({"categories": [{"name": "Ingame"}],
                     "customSoundSettings": [{"sound": "Voice/a", "provider": {}},
                                             {"sound": "Ingame/b", "provider": {"volume": 0.5}}]})",
                 "/customSoundSettings/0/sound", "", "Ingame/b"},
        BadEntry{"KeyOfThreeSegments",
                 R"({"categories": [{"name": "Ingame"}],
                     "customSoundSettings": [{"sound": "Ingame/a/b", "provider": {}}]})",
                 "/customSoundSettings/0/sound", "", "Ingame/a"},
        BadEntry{"UnknownMixerGroup",
                 R"({"categories": [{"name": "Ingame"}],
                     "customSoundSettings": [{"sound": "Ingame/a", "provider": {"customMixer": true, "mixerGroup": "Bus"}}]})",
                 "/customSoundSettings/0/provider/mixerGroup", "Ingame/a", "Ingame/b"},
        BadEntry{"MisspeltProperty",
                 R"({"categories": [{"name": "Ingame"}, {"name": "UI"}],
                     "categorySettings": [{"category": "UI", "defaultProvider": {}}],
                     "defaultSoundProperties": {"volumen": 1}})",
                 "/defaultSoundProperties", "Ingame/a", "UI/click"},
        BadEntry{"MixerOverAnUnknownCategory",
                 R"({"categories": [{"name": "Ingame"}], "mixerParameters": {"SfxVolume": ["Ingame", "Sfx"]}})",
                 "/mixerParameters/SfxVolume/1", "", "Ingame/a"}),
    [](const ::testing::TestParamInfo<BadEntry>& info) { return std::string(info.param.name); });

TEST(SoundTable, AFileThatCannotBeReadLeavesTheGameWithoutSound) {
    const fs::path dir = fs::path(::testing::TempDir()) / "sound_table_unreadable";
    fs::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the table is loaded.
    std::ofstream(dir / kSoundsFileName) << "{ not json";
    const SoundTable table = loadSoundTable(dir);
    // Unlike a bad entry, text that is not JSON leaves no container at all, and the single problem
    // names the file.
    EXPECT_EQ(table.container, nullptr);
    ASSERT_EQ(table.problems.size(), 1u);
    EXPECT_NE(table.problems[0].find("sounds.json"), std::string::npos);
    // The folder goes too, so the next load finds neither file nor folder and still has to return
    // normally.
    fs::remove_all(dir);
    EXPECT_EQ(loadSoundTable(dir).container, nullptr) << "a missing file, too";
}

} // namespace
