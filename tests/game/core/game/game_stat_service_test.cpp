// Saved progress: defaults of a fresh install, clamping, notifications and the keys everything is saved under.
#include "game/core/game/game_stat_service.h"
#include "game/prefs/custom_player_prefs.h"

#include "prefs/prefs_test_support.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace game {
namespace {

// Checks GameStatService against a real CustomPlayerPrefs and settings store, so a test can
// compare what the service answers, what the store holds and what subscribers receive. A test
// first puts saved values in the store if it needs them, then calls makeService, because the
// observables start from what is saved at that point. Setters then drive both the store and the
// observables, and record gathers the delivered values for comparison. The fixture keeps the boat
// configuration and the prefs, so a second makeService works on the same saved state.
struct FakeTutorial {
    std::string TutorialName() const { return "Initial_Tutorial"; }
};

// The boat's maxHealth of 50 is the upper bound and the fresh-install health that the tests below
// expect. Each test gets its own fixture object, so a `prefs` replaced inside one test does not
// reach the next.
class GameStatServiceTest : public testing::TempSettingsTest {
protected:
    void SetUp() override {
        TempSettingsTest::SetUp();
        auto boat = std::make_shared<BoatConfiguration>();
        boat->maxHealth = 50;
        boatConfiguration = boat;
        prefs = std::make_shared<CustomPlayerPrefs>(store, "device-A", logger);
    }
    // Services are locals of the test bodies, so they are already destroyed when this runs and
    // only the fixture's own reference to the prefs is left to drop.
    void TearDown() override {
        prefs.reset(); // the store saves pending changes when its last owner goes
        TempSettingsTest::TearDown();
    }
    std::unique_ptr<GameStatService> makeService() {
        return std::make_unique<GameStatService>(boatConfiguration, prefs, logger);
    }
    // Collects everything an observable delivers while `sub` is alive.
    static engine::rx::Disposable record(const engine::rx::Observable<int>& stream, std::vector<int>& into) {
        // The callback keeps a reference to `into`, so the vector must outlive the returned
        // Disposable. The tests declare the vector first and the subscription after it;
        // destruction in reverse order then ends the subscription before the vector goes.
        return stream.subscribe([&into](const int& v) { into.push_back(v); });
    }

    std::shared_ptr<const BoatConfiguration> boatConfiguration;
    std::shared_ptr<CustomPlayerPrefs> prefs;
};

TEST_F(GameStatServiceTest, FreshInstallStartsAtFullHealthAndFirstTimePlaying) {
    auto stats = makeService();
    EXPECT_EQ(stats->CurrentHP(), 50);
    EXPECT_EQ(stats->MaxBoatHp(), 50);
    EXPECT_TRUE(stats->IsFirstTimePlaying());
    EXPECT_EQ(stats->GoldAmount(), 0);
    EXPECT_FALSE(stats->RateUsShowed());
    EXPECT_FALSE(stats->IsTutorialCompleted("Initial_Tutorial"));
    std::vector<int> health;
    auto sub = record(stats->OnHealthChanged(), health);
    // Subscribing delivers the current value at once, so one entry is present before any setter
    // has run.
    EXPECT_EQ(health, std::vector<int>{50});
    stats->SetCompletedLevel(1);
    EXPECT_FALSE(stats->IsFirstTimePlaying());
}

TEST_F(GameStatServiceTest, NegativeHealthIsStoredAsZeroLoggedAndPushed) {
    auto stats = makeService();
    std::vector<int> health;
    auto sub = record(stats->OnHealthChanged(), health);
    stats->SetCurrentHP(-3);
    // The default of -1 separates a stored 0 from a key that was never written.
    EXPECT_EQ(store->getInt("CurrentHp", -1), 0);
    EXPECT_EQ(stats->CurrentHP(), 0);
    EXPECT_EQ(health, (std::vector<int>{50, 0}));
    EXPECT_NE(logText.str().find("Health changed 0\n"), std::string::npos) << logText.str();
}

TEST_F(GameStatServiceTest, ASavedHealthOutOfRangeIsClampedOnLoadWithOneLogLine) {
    // One value above the maximum, one below zero and one in range: 99 becomes 50, -3 becomes 0
    // and 20 stays 20.
    for (const auto& [saved, expected] : {std::pair{99, 50}, std::pair{-3, 0}, std::pair{20, 20}}) {
        store->setInt("CurrentHp", saved);
        // Empties the captured log, so the line count below belongs to this pass alone.
        logText.str({});
        auto stats = makeService();
        std::vector<int> health;
        auto sub = record(stats->OnHealthChanged(), health);
        EXPECT_EQ(stats->CurrentHP(), expected) << saved;
        EXPECT_EQ(store->getInt("CurrentHp", -1), expected) << "stored back in range";
        EXPECT_EQ(health, std::vector<int>{expected});
        const std::string text = logText.str();
        const auto lines = std::count(text.begin(), text.end(), '\n');
        // A corrected value leaves one line and an accepted one leaves none. Lines are counted by
        // their newline characters.
        EXPECT_EQ(lines, saved == expected ? 0 : 1) << text;
    }
}

TEST_F(GameStatServiceTest, NegativeGoldIsStoredAsGivenButPushedAsZero) {
    auto stats = makeService();
    std::vector<int> gold;
    auto sub = record(stats->OnGoldChanged(), gold);
    stats->SetGoldAmount(-10);
    EXPECT_EQ(store->getInt("GoldAmount"), -10);
    EXPECT_EQ(stats->GoldAmount(), -10);
    // The first 0 comes from subscribing, the second is -10 raised to 0 for the push. The store
    // and the getter keep -10, so the getter and the stream may differ for negative gold.
    EXPECT_EQ(gold, (std::vector<int>{0, 0}));
    stats->SetGoldAmount(25);
    EXPECT_EQ(gold.back(), 25);
}

TEST_F(GameStatServiceTest, SettingAnUnchangedValueStillNotifies) {
    auto stats = makeService();
    std::vector<int> health;
    std::vector<int> gold;
    auto h = record(stats->OnHealthChanged(), health);
    auto g = record(stats->OnGoldChanged(), gold);
    stats->SetCurrentHP(stats->CurrentHP());
    stats->SetCurrentHP(50);
    stats->SetGoldAmount(0);
    // One 50 comes from subscribing and one from each of the two setter calls. A filter that drops
    // equal values would leave a single entry and break subscribers that count on every set.
    EXPECT_EQ(health, (std::vector<int>{50, 50, 50}));
    EXPECT_EQ(gold, (std::vector<int>{0, 0}));
}

TEST_F(GameStatServiceTest, ObservablesStartFromSavedValuesAndOnlySettersNotify) {
    store->setInt("CurrentHp", 12);
    store->setInt("GoldAmount", 300);
    auto stats = makeService();
    std::vector<int> health;
    std::vector<int> gold;
    auto h = record(stats->OnHealthChanged(), health);
    auto g = record(stats->OnGoldChanged(), gold);
    prefs->SetInt("CurrentHp", 1); // written around the service: read back, but not published
    prefs->SetInt("GoldAmount", 1);
    // The getter follows the saved value while the observable still stands at 12. Code that writes
    // through the prefs directly therefore leaves subscribers with the old number.
    EXPECT_EQ(stats->CurrentHP(), 1);
    EXPECT_EQ(health, std::vector<int>{12});
    EXPECT_EQ(gold, std::vector<int>{300});
}

TEST_F(GameStatServiceTest, EveryPropertyIsSavedUnderItsKey) {
    auto stats = makeService();
    // Each row ties a key to its setter and getter, so a single loop can check all the int
    // properties the same way.
    struct IntCase {
        std::string_view key;
        std::function<void(int)> set;
        std::function<int()> get;
    };
    // The lambdas in the table work through this reference, so `stats` must stay in place until
    // the loop is done.
    GameStatService& s = *stats;
    const IntCase ints[] = {
        {"CurrentHp", [&](int v) { s.SetCurrentHP(v); }, [&] { return s.CurrentHP(); }},
        {"CompletedLevel", [&](int v) { s.SetCompletedLevel(v); }, [&] { return s.CompletedLevel(); }},
        {"TotalHPLose", [&](int v) { s.SetTotalHPLose(v); }, [&] { return s.TotalHPLose(); }},
        {"GoldAmount", [&](int v) { s.SetGoldAmount(v); }, [&] { return s.GoldAmount(); }},
        {"LoseRewardShowed", [&](int v) { s.SetLoseRewardShowed(v); }, [&] { return s.LoseRewardShowed(); }},
        {"WinRewardShowed", [&](int v) { s.SetWinRewardShowed(v); }, [&] { return s.WinRewardShowed(); }},
        {"BlackCatCount", [&](int v) { s.SetBlackCatCount(v); }, [&] { return s.BlackCatCount(); }},
        {"DeclineRateUs", [&](int v) { s.SetDeclineRateUs(v); }, [&] { return s.DeclineRateUs(); }},
    };
    int value = 11;
    for (const auto& c : ints) {
        SCOPED_TRACE(std::string(c.key));
        // Raising the value first gives each row its own number, 12 for CurrentHp up to 19 for
        // DeclineRateUs. Two properties sharing a key or a mixed-up getter would then show, and 12
        // also stays within the health range of 0 to 50.
        c.set(++value);
        EXPECT_EQ(store->getInt(c.key, -1), value);
        EXPECT_EQ(c.get(), value);
    }
    stats->SetTotalTime(93.25f);
    // 93.25 has an exact float representation, so plain equality is enough here.
    EXPECT_EQ(store->getFloat("TotalTime"), 93.25f);
    EXPECT_EQ(stats->TotalTime(), 93.25f);
    stats->SetRateUsShowed(true);
    stats->SetIsUserInitialized(true);
    // Flags are saved as the ints 1 and 0, which is why they are read with getInt.
    EXPECT_EQ(store->getInt("RateUsShowed"), 1);
    EXPECT_EQ(store->getInt("IsUserInitialized"), 1);
    EXPECT_TRUE(stats->RateUsShowed());
    EXPECT_TRUE(stats->IsUserInitialized());
    stats->SetRateUsShowed(false);
    EXPECT_EQ(store->getInt("RateUsShowed", -1), 0);
    // Progress survives a restart.
    ASSERT_TRUE(prefs->Save());
    prefs = std::make_shared<CustomPlayerPrefs>(openStore(), "device-A", logger);
    // `value` still holds what the last row wrote, 19 for DeclineRateUs. A row added after it
    // would make this line compare the wrong property.
    EXPECT_EQ(makeService()->DeclineRateUs(), value);
}

TEST_F(GameStatServiceTest, TutorialsAreFlagsUnderTheirNames) {
    auto stats = makeService();
    // CompleteTutorial takes either a tutorial object, whose TutorialName gives the key, or the
    // name itself as used further down. Both end in a flag that IsTutorialCompleted finds by name.
    stats->CompleteTutorial(FakeTutorial{});
    EXPECT_EQ(store->getInt("Initial_Tutorial"), 1);
    EXPECT_TRUE(stats->IsTutorialCompleted("Initial_Tutorial"));
    EXPECT_FALSE(stats->IsTutorialCompleted("Other"));
    stats->CompleteTutorial("Other");
    EXPECT_TRUE(stats->IsTutorialCompleted("Other"));
}

} // namespace
} // namespace game
