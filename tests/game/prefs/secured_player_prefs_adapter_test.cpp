// The secured provider: hashed keys, encrypted values that only this device can read, tampering read as absent.
#include "game/prefs/custom_player_prefs.h"
#include "game/prefs/secured_player_prefs_adapter.h"

#include "engine/crypto/crypto.h"
#include "prefs/prefs_test_support.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr std::string_view DeviceA = "device-A";

// Returns the bytes 1, 2, 3 and so on instead of random ones, so encrypting the same text gives
// the same stored value in every run.
engine::crypto::Bytes fixedIv(std::size_t count) {
    engine::crypto::Bytes iv(count);
    for (std::size_t i = 0; i < count; ++i)
        iv[i] = static_cast<std::uint8_t>(i + 1);
    return iv;
}

class SecuredPrefsTest : public testing::TempSettingsTest {
protected:
    // Adapters made here share the fixture's store and differ only in device and random source.
    // Without a source the adapter falls back to its own, which gives varying bytes.
    SecuredPlayerPrefsAdapter make(std::string_view device, RandomBytesSource random = {}) {
        return SecuredPlayerPrefsAdapter(store, std::string(device), logger, std::move(random));
    }
};

// Both texts are fixed expectations, not results of the code under test. A change to the hashing,
// the encryption or the key derivation fails here before it makes existing saves unreadable.
TEST_F(SecuredPrefsTest, StoredFormatMatchesIndependentlyComputedValues) {
    auto secured = make(DeviceA, fixedIv);
    const std::string hashed = secured.SHA512Hash("GoldAmount");
    EXPECT_EQ(hashed, "41-66-22-C9-19-86-42-A4-6F-8F-98-21-70-C4-1F-AA-C1-A9-CF-1F-BA-DA-F0-03-99-EA-1A-AC-3E-72-"
                      "03-F7-97-3E-88-D1-AF-97-F6-5C-9D-9F-9A-8F-66-E8-52-BA-B2-CB-A2-52-9B-12-15-AC-37-67-C4-E8-"
                      "75-7D-46-4A");
    // SHA-512 gives 64 bytes: 128 hex digits plus 63 dashes between the pairs make 191 characters.
    EXPECT_EQ(hashed.size(), 191u);
    secured.SetString("GoldAmount", "hello");
    EXPECT_EQ(store->getString(hashed), "AQIDBAUGBwgI8Rat3LTUnA==");
    EXPECT_FALSE(store->hasKey("GoldAmount"));
    EXPECT_EQ(store->size(), 1u);
}

TEST_F(SecuredPrefsTest, EveryTypeRoundTripsAcrossARestart) {
    {
        auto secured = make(DeviceA);
        secured.SetString("s", "\xc3\xbc text with spaces");
        secured.SetString("empty", "");
        secured.SetInt("i", std::numeric_limits<int>::min());
        secured.SetFloat("f", 0.1f);
        secured.SetDouble("d", 1.0 / 3.0);
        secured.SetBool("b", true);
        EXPECT_EQ(store->getInt("b"), 1); // bools stay plain
        // Base64 of 24 characters carries at least 16 bytes, so an empty text still leaves a
        // non-empty entry and can be told apart from a missing one.
        EXPECT_EQ(store->getString(secured.SHA512Hash("empty")).size(), 24u);
        ASSERT_TRUE(secured.Save());
    }
    // Replacing the store drops everything in memory, so the values below are decrypted from the
    // saved file.
    store = openStore();
    auto secured = make(DeviceA);
    EXPECT_EQ(secured.GetString("s", "d"), "\xc3\xbc text with spaces");
    EXPECT_EQ(secured.GetString("empty", "d"), "");
    EXPECT_EQ(secured.GetInt("i", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(secured.GetFloat("f", 0.0f), 0.1f);
    EXPECT_EQ(secured.GetDouble("d", 0.0), 1.0 / 3.0);
    EXPECT_TRUE(secured.GetBool("b", false));
    EXPECT_EQ(secured.GetInt("missing", 9), 9);
    // Neither good entries nor the missing key may log anything; messages are kept for values that
    // fail to decrypt.
    EXPECT_EQ(logText.str(), "");
}

// A new initialization vector for every write makes equal values look different in the store.
TEST_F(SecuredPrefsTest, SameValueTwiceGivesTwoStoredTexts) {
    auto secured = make(DeviceA);
    secured.SetInt("GoldAmount", 100);
    const std::string first = store->getString(secured.SHA512Hash("GoldAmount"));
    secured.SetInt("GoldAmount", 100);
    EXPECT_NE(store->getString(secured.SHA512Hash("GoldAmount")), first);
    EXPECT_EQ(secured.GetInt("GoldAmount", 0), 100);
}

TEST_F(SecuredPrefsTest, KeysBoolsAndRemoval) {
    auto secured = make(DeviceA);
    secured.SetInt("k", 1);
    secured.SetBool("flag", true);
    EXPECT_TRUE(secured.HasKey("k"));
    // Bools are stored under their plain name, while HasKey looks for the hashed one, so it does
    // not find this entry.
    EXPECT_FALSE(secured.HasKey("flag"));
    // The device is part of the hash, so the same key has another name in the store on each
    // device.
    EXPECT_NE(secured.SHA512Hash("k"), make("device-B").SHA512Hash("k"));
    secured.RemoveKey("k");
    EXPECT_FALSE(secured.HasKey("k"));
    secured.DeleteAll();
    EXPECT_EQ(store->size(), 0u);
}

TEST_F(SecuredPrefsTest, AnotherDevicesEntryReadsAsEmptyTextOrTheNumberDefault) {
    // The fixed vector keeps the ciphertexts, and with them the outcome of decrypting under the
    // wrong device, the same in every run.
    auto writer = make(DeviceA, fixedIv);
    writer.SetString("name", "captain");
    writer.SetInt("gold", 500);
    // The same store read on another device: copy the entries under that device's hashed keys.
    auto reader = make("device-B");
    // Without this copy the reader would look under its own hashed name, find nothing and return
    // the default, and decryption would never be tried.
    store->setString(reader.SHA512Hash("name"), store->getString(writer.SHA512Hash("name")));
    store->setString(reader.SHA512Hash("gold"), store->getString(writer.SHA512Hash("gold")));
    EXPECT_EQ(reader.GetString("name", "default"), "");
    // The failed decryption gives empty text, which is no number, so the int getter ends at its
    // default while the string getter returns the empty text itself.
    EXPECT_EQ(reader.GetInt("gold", -1), -1);
    EXPECT_EQ(reader.GetString("never-written", "default"), "default") << "only a missing entry gives the default";
    EXPECT_NE(logText.str().find("[SecuredPrefs] could not decrypt"), std::string::npos) << logText.str();
}

TEST_F(SecuredPrefsTest, TamperedValuesReadAsEmptyTextAndLogNoSecrets) {
    auto secured = make(DeviceA, fixedIv);
    secured.SetString("name", "captain-secret");
    const std::string hashed = secured.SHA512Hash("name");
    const std::string good = store->getString(hashed);
    auto decoded = *engine::crypto::base64Decode(good);
    // The last byte belongs to the ciphertext, so the vector at the front stays as it was.
    decoded.back() ^= 0x5a;
    const std::string flipped = engine::crypto::base64Encode(decoded);
    const std::string cases[] = {
        flipped,                                                    // ciphertext changed
        good.substr(0, 12),                                         // cut short
        "not*base64",                                               // not Base64
        engine::crypto::base64Encode(engine::crypto::Bytes(12, 1)), // IV plus a partial block
    };
    for (const std::string& stored : cases) {
        SCOPED_TRACE(stored);
        // Clearing the log makes each case produce its own message, instead of passing on the one
        // from the case before.
        logText.str("");
        store->setString(hashed, stored);
        EXPECT_EQ(secured.GetString("name", "fallback"), "");
        EXPECT_EQ(secured.GetInt("name", 3), 3);
        const std::string log = logText.str();
        EXPECT_NE(log.find("[SecuredPrefs] could not decrypt a stored value"), std::string::npos) << log;
        EXPECT_EQ(log.find(DeviceA), std::string::npos) << log;
        EXPECT_EQ(log.find("captain"), std::string::npos) << log;
    }
    // With the original text back the value reads again, so failed reads leave neither the entry
    // nor the adapter changed.
    store->setString(hashed, good);
    EXPECT_EQ(secured.GetString("name", "fallback"), "captain-secret");
}

TEST_F(SecuredPrefsTest, NumbersParseLikeTheirTextAllows) {
    auto secured = make(DeviceA);
    // Spaces around the number and one leading sign are allowed. Anything left over after the
    // digits is not, nor is 2147483648, one more than an int can hold.
    const std::pair<std::string_view, std::optional<int>> ints[] = {{" 42 ", 42},
                                                                    {"+7", 7},
                                                                    {"-0", 0},
                                                                    {"2147483648", std::nullopt},
                                                                    {"4x", std::nullopt},
                                                                    {"", std::nullopt},
                                                                    {"1.0", std::nullopt},
                                                                    {"+-1", std::nullopt}};
    for (const auto& [text, expected] : ints) {
        SCOPED_TRACE(std::string(text));
        // Secured numbers are encrypted text, so a string written here can be read back through
        // the number getters.
        secured.SetString("n", text);
        // No expected value is -99, so the default cannot be mistaken for a parsed number.
        EXPECT_EQ(secured.GetInt("n", -99), expected.value_or(-99));
    }
    secured.SetString("n", " -1.5e3 ");
    EXPECT_EQ(secured.GetFloat("n", 0.0f), -1500.0f);
    EXPECT_EQ(secured.GetDouble("n", 0.0), -1500.0);
    secured.SetFloat("n", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isinf(secured.GetFloat("n", 0.0f)));
}

TEST_F(SecuredPrefsTest, FacadeRoutesSecuredCallsAndSavesThroughThePlainProvider) {
    CustomPlayerPrefs prefs(store, std::string(DeviceA), logger);
    prefs.SetInt("GoldAmount", 77, false, /*isSecured=*/true);
    prefs.SetBool("RateUsShowed", true, false, true);
    EXPECT_FALSE(store->hasKey("GoldAmount"));
    EXPECT_EQ(prefs.GetInt("GoldAmount", true), 77);
    // The plain read looks under the unhashed name, finds nothing and gives 0, so the two kinds of
    // entry never stand in for each other.
    EXPECT_EQ(prefs.GetInt("GoldAmount"), 0);
    EXPECT_TRUE(prefs.HasKey("GoldAmount", true));
    // The facade stores bools through SetInt, so a secured bool is an encrypted int like any other.
    EXPECT_FALSE(store->hasKey("RateUsShowed"));
    EXPECT_TRUE(prefs.GetBool("RateUsShowed", false, true));
    prefs.SetLong("L", 1, false, true);
    EXPECT_EQ(prefs.GetLong("L", 0, true), 1);
    // Secured entries live in the same store as plain ones, so one Save covers both.
    ASSERT_TRUE(prefs.Save());
    // The reopened facade needs the same device id, since both the hashed name and the decryption
    // depend on it.
    CustomPlayerPrefs reopened(openStore(), std::string(DeviceA), logger);
    EXPECT_EQ(reopened.GetInt("GoldAmount", true), 77);
}

} // namespace
} // namespace game
