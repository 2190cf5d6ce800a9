// The settings facade over the plain provider: the saved encodings of every value type.
#include "game/prefs/custom_player_prefs.h"
#include "game/prefs/custom_player_prefs_adapter.h"

#include "prefs/prefs_test_support.h"

#include <limits>

namespace game {
namespace {

// The defaulted equality lets whole objects be compared after a round trip through JSON.
struct Reward {
    int gold = 0;
    std::string name;
    bool operator==(const Reward&) const = default;
};
void to_json(nlohmann::json& j, const Reward& r) {
    j = nlohmann::json{{"gold", r.gold}, {"name", r.name}};
}
// at() throws when a member is missing, so an incomplete object fails to convert instead of being
// filled up with defaults. The test of bad entries relies on this.
void from_json(const nlohmann::json& j, Reward& r) {
    j.at("gold").get_to(r.gold);
    j.at("name").get_to(r.name);
}

// The facade works on the same store the fixture holds, so a test can write through one and look
// at the raw entry through the other.
class CustomPlayerPrefsTest : public testing::TempSettingsTest {
protected:
    void SetUp() override {
        // The base has to run first, since it creates the store and the logger passed to the
        // facade.
        TempSettingsTest::SetUp();
        prefs = std::make_unique<CustomPlayerPrefs>(store, "device-A", logger);
    }
    void TearDown() override {
        // The facade goes before the base lets go of the store and deletes the folder.
        prefs.reset();
        TempSettingsTest::TearDown();
    }
    std::unique_ptr<CustomPlayerPrefs> prefs;
};

TEST_F(CustomPlayerPrefsTest, IntsFloatsAndStringsAreStoredUnderTheirOwnKeys) {
    prefs->SetInt("GoldAmount", -10);
    prefs->SetFloat("TotalTime", 12.5f);
    prefs->SetString("LastHpUpdateTime", "638000000000000000");
    EXPECT_EQ(store->getInt("GoldAmount"), -10);
    EXPECT_EQ(store->getFloat("TotalTime"), 12.5f);
    EXPECT_EQ(store->getString("LastHpUpdateTime"), "638000000000000000");
    EXPECT_EQ(prefs->GetInt("GoldAmount"), -10);
    EXPECT_EQ(prefs->GetFloat("TotalTime"), 12.5f);
    EXPECT_EQ(prefs->GetString("LastHpUpdateTime"), "638000000000000000");
    EXPECT_EQ(prefs->GetInt("missing"), CustomPlayerPrefs::DefaultIntValue);
    EXPECT_EQ(prefs->GetInt("missing", 7), 7);
    EXPECT_EQ(prefs->GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(prefs->GetString("missing", "x"), "x");
    // A bool in second place is the secured flag, not a default, so a missing entry gives the
    // empty string here.
    EXPECT_EQ(prefs->GetString("missing", false), "");
}

TEST_F(CustomPlayerPrefsTest, BoolsAreIntsAndOnlyOneReadsAsTrue) {
    prefs->SetBool("RateUsShowed", true);
    EXPECT_EQ(prefs->GetInt("RateUsShowed"), 1);
    prefs->SetBool("RateUsShowed", false);
    // The default of -1 shows that a 0 is really stored; a missing entry would give -1.
    EXPECT_EQ(store->getInt("RateUsShowed", -1), 0);
    EXPECT_FALSE(prefs->GetBool("RateUsShowed", true));
    EXPECT_TRUE(prefs->GetBool("missing", true));

    // The facade compares the int with 1, so 2 reads as false, while the provider beneath it takes
    // the same 2 as true. Mixing the two ways of reading changes the result for such values.
    prefs->SetInt("Odd", 2);
    EXPECT_FALSE(prefs->GetBool("Odd"));
    EXPECT_TRUE(prefs->GetIPrefsProvider(false).GetBool("Odd", false));
}

// The value 1 becomes the byte 01 followed by seven zero bytes, hence "AQ" at the start of the
// text. In big-endian order it would be "AAAAAAAAAAE=", so this text pins the byte order of
// existing saves.
TEST_F(CustomPlayerPrefsTest, LongsAreBase64OfLittleEndianBytes) {
    prefs->SetLong("L", 1);
    EXPECT_EQ(store->getString("L"), "AQAAAAAAAAA=");
    // The last value has eight different bytes, so encoder and decoder have to agree on the place
    // of each one.
    for (std::int64_t v : {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max(), std::int64_t{0x0102030405060708}}) {
        prefs->SetLong("L", v);
        EXPECT_EQ(prefs->GetLong("L"), v);
    }
    EXPECT_EQ(prefs->GetLong("missing", -42), -42);
    store->setString("bad", "not base64!");
    EXPECT_EQ(prefs->GetLong("bad", 5), 5);
}

// Seventeen significant digits are enough to bring every finite double back exactly, which is why
// 0.1 is stored with its rounding tail.
TEST_F(CustomPlayerPrefsTest, DoublesAreG17TextAndBadTextGivesTheDefault) {
    prefs->SetDouble("D", 0.1);
    EXPECT_EQ(store->getString("D"), "0.10000000000000001");
    for (double v : {0.0, 1.0 / 3.0, -2.5e-300, 1e300, std::numeric_limits<double>::max()}) {
        prefs->SetDouble("D", v);
        EXPECT_EQ(prefs->GetDouble("D"), v);
    }
    store->setString("D", "");
    EXPECT_EQ(prefs->GetDouble("D", 4.5), 4.5);
    // The whole text has to be a number; a parser that stopped at the comma would return 1 instead
    // of the default.
    store->setString("D", "1,5");
    EXPECT_EQ(prefs->GetDouble("D", 4.5), 4.5);
    // Here too the bool is the secured flag; taken as a default it would be converted to 1.0.
    EXPECT_EQ(prefs->GetDouble("missing", true), CustomPlayerPrefs::DefaultDoubleValue);
}

TEST_F(CustomPlayerPrefsTest, DateTimesAreDecimalTextOfTheirBinaryForm) {
    const DateTime utc{638'000'000'000'000'000, DateTimeKind::Utc};
    prefs->SetDateTime("T", utc);
    // The ticks fill the low 62 bits and the kind sits above them, with UTC as bit 62. The stored
    // text is thus 4611686018427387904 + 638000000000000000 = 5249686018427387904.
    EXPECT_EQ(store->getString("T"), std::to_string((std::int64_t{1} << 62) | 638'000'000'000'000'000));
    EXPECT_EQ(prefs->GetDateTime("T"), utc);
    const DateTime plain{DateTime::MaxTicks, DateTimeKind::Unspecified};
    prefs->SetDateTime("T", plain);
    EXPECT_EQ(prefs->GetDateTime("T"), plain);
    EXPECT_EQ(prefs->GetDateTime("missing"), CustomPlayerPrefs::DefaultDateTime);
    const DateTime fallback{5, DateTimeKind::Utc};
    store->setString("T", "");
    EXPECT_EQ(prefs->GetDateTime("T", fallback), fallback);
    store->setString("T", "12x");
    EXPECT_EQ(prefs->GetDateTime("T", fallback), fallback);
    // The Unix epoch, as a regeneration timestamp would be built from the system clock.
    EXPECT_EQ(DateTime::FromSystemTime(std::chrono::system_clock::time_point{}).ticks, DateTime::UnixEpochTicks);
}

TEST_F(CustomPlayerPrefsTest, ObjectsAreJsonAndBadEntriesGiveTheDefault) {
    // The fallback differs from a default Reward in both fields, so a blank or half-filled object
    // cannot pass for it.
    const Reward fallback{-1, "default"};
    prefs->SetObject("R", Reward{3000, "gift"});
    EXPECT_EQ(prefs->GetObject("R", fallback), (Reward{3000, "gift"}));
    EXPECT_EQ(prefs->GetEngineObject<Reward>("R"), (Reward{3000, "gift"}));
    // These fail at different stages: no JSON at all, JSON that is no object, a missing member,
    // broken syntax and a number beyond a double. GetObject answers each with the fallback,
    // GetEngineObject with an empty optional.
    for (std::string_view bad : {"", "null", "{\"gold\": 1}", "{broken", R"({"gold": 1e309, "name": "gift"})"}) {
        SCOPED_TRACE(std::string(bad));
        prefs->SetString("R", bad);
        EXPECT_EQ(prefs->GetObject("R", fallback), fallback);
        EXPECT_FALSE(prefs->GetEngineObject<Reward>("R").has_value());
    }
    prefs->SetString("R", "");
    EXPECT_FALSE(prefs->GetEngineObject<Reward>("R").has_value());
    EXPECT_FALSE(prefs->GetEngineObject<Reward>("missing").has_value());
}

TEST_F(CustomPlayerPrefsTest, SavingOnlyWhenAskedAndDeleteAll) {
    prefs->SetInt("CompletedLevel", 3);
    EXPECT_FALSE(std::filesystem::exists(store->filePath()));
    // Saving writes the whole store, not just this key, so the earlier CompletedLevel reaches the
    // disk with it.
    prefs->SetInt("GoldAmount", 10, /*saveImmediately=*/true);
    EXPECT_EQ(openStore()->getInt("CompletedLevel"), 3);
    EXPECT_TRUE(prefs->HasKey("GoldAmount"));
    prefs->RemoveKey("GoldAmount");
    EXPECT_FALSE(prefs->HasKey("GoldAmount"));
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("CompletedLevel"));
    // The emptied store has to be saved as well, or the reopened one would bring the old keys
    // back.
    EXPECT_TRUE(prefs->Save());
    EXPECT_EQ(openStore()->size(), 0u);
}

// SetDouble leaves no entry, and GetDouble returns 0.0 even though 9.0 is passed as the default.
// The facade does not depend on either, since it stores doubles as text.
TEST(CustomPlayerPrefsAdapterTest, DoublesAreNotKeptByThePlainProvider) {
    const auto dir = std::filesystem::temp_directory_path() / ("plain-adapter-" + std::to_string(::getpid()));
    {
        // The inner block ends the life of the adapter and the store before the folder is deleted.
        auto store = std::make_shared<engine::storage::SettingsStore>(dir);
        CustomPlayerPrefsAdapter adapter(store);
        adapter.SetDouble("D", 2.5);
        EXPECT_FALSE(adapter.HasKey("D"));
        EXPECT_EQ(adapter.GetDouble("D", 9.0), 0.0);
        adapter.SetBool("B", true);
        EXPECT_EQ(store->getInt("B"), 1);
        store->deleteAll();
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace game
