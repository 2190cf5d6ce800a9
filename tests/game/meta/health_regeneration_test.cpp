// Health regeneration against a clock moved by hand: points caught up at start, the countdown, when an interval
// starts, what is saved, and the main menu's restorer.
#include "core/ecs/systems/behaviour/behaviour_test_world.h"
#include "core/game/temp_game_stats.h"
#include "log_capture.h"
#include "manual_clock.h"

#include "engine/core/application.h"
#include "engine/rx/frame_streams.h"
#include "game/meta/gameplay_menu_hp_restorer.h"
#include "game/meta/health_regeneration_service.h"
#include "game/meta/main_menu_hp_restorer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace game {
namespace {

using namespace std::chrono_literals;
using testing::ManualClock;

// The expectations below are worked out against this maximum: a start at 1 leaves four points to
// regain, and a start at 5 leaves the service idle.
constexpr int kMaxHealth = 5;

// Each call builds a separate object, so the saved stats and a restorer hold different
// configurations that agree on the maximum.
std::shared_ptr<BoatConfiguration> boat() {
    auto b = std::make_shared<BoatConfiguration>();
    b->maxHealth = kMaxHealth;
    return b;
}

// The service runs here on real saved stats and prefs, with time under the test's control. Members
// are destroyed in reverse order, so the subscription goes first, before the timeToNext its
// callback writes to and the frame streams. The services themselves are locals of the test bodies
// and are gone before any of these members.
class HealthRegenerationTest : public ::testing::Test {
protected:
    // Prefs and health have to be set before this call, because what is owed at start is worked
    // out from them during construction. Subscribing right away lets a test check the first
    // countdown value without a single frame having run.
    std::unique_ptr<HealthRegenerationService> make() {
        auto service = std::make_unique<HealthRegenerationService>(saved.stats, saved.prefs, frames, application, clock,
                                                                   log.logger);
        subscription = service->TimeToNextHp().subscribe([this](const std::chrono::milliseconds& t) { timeToNext = t; });
        return service;
    }
    // Writes the interval's start in the form the service reads back: the tick count as decimal
    // text under its prefs key.
    void saveStart(std::chrono::system_clock::time_point start) {
        saved.prefs->SetString("LastHpUpdateTime", std::to_string(ManualClock::ticksOf(start)));
    }
    [[nodiscard]] std::string savedStart() const { return saved.prefs->GetString("LastHpUpdateTime", ""); }
    /// One second of real time on the frame streams.
    void second() {
        // The frames advance but the manual clock does not. A test therefore moves clock->now
        // first and then calls this, so that the service's one-second tick gets to see the new
        // time.
        for (int f = 0; f < 60; ++f)
            frames.tick(1.0 / 60.0, 1.0 / 60.0);
    }

    testing::TempGameStats saved{boat()};
    engine::rx::FrameStreams frames;
    engine::core::Application application;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    testing::LogCapture log;
    // No countdown is ever expected to be negative, so -1 left in place shows that no value was
    // delivered.
    std::chrono::milliseconds timeToNext{-1};
    engine::rx::ScopedDisposable subscription;
};

// One start of the service after the game was closed. closedFor wins over savedText, and with
// neither set nothing is saved at all. A negative closedFor puts the saved start in the future, as
// when the clock was set back.
struct CatchUpCase {
    const char* name;
    std::optional<std::chrono::minutes> closedFor; // how long before now the saved interval began
    const char* savedText;                         // instead of a time
    int health;
    int owed;
    bool freshInterval; // the running interval starts now
    std::chrono::minutes countdown; // what the readouts show at once
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const CatchUpCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from Test, so the parameter comes through WithParamInterface.
// TestWithParam would bring in Test a second time.
class HealthCatchUpTest : public HealthRegenerationTest, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(HealthCatchUpTest, PointsOwedAtStart) {
    const CatchUpCase& c = GetParam();
    // Set before the service exists, since a change made while it runs is handled as a loss or
    // gain of health and can restart the interval.
    saved.stats->SetCurrentHP(c.health);
    if (c.closedFor)
        saveStart(clock->now - *c.closedFor);
    else if (c.savedText)
        saved.prefs->SetString("LastHpUpdateTime", c.savedText);
    auto service = make();
    EXPECT_EQ(service->OwedHealth(), c.owed);
    // A kept interval still begins at the saved moment: closed for 9 minutes, it starts at now -
    // 9min and has 1 minute left. The rows that keep the interval all set closedFor, so the 0min
    // fallback is just a guard.
    const auto start = c.freshInterval ? clock->now : clock->now - c.closedFor.value_or(0min);
    EXPECT_EQ(service->LastRegenerationTime().ticks, ManualClock::ticksOf(start));
    EXPECT_EQ(service->IsRegenerating(), c.health < kMaxHealth);
    EXPECT_EQ(timeToNext, c.countdown);
}

// Owed points are the whole ten-minute intervals that fit: 35 minutes give 3, 19 give 1, and three
// days are 4320 minutes, so 432, not capped by the maximum at this stage. Once a point is owed the
// remainder is dropped and the interval starts now. At full health the saved start is left alone
// and the countdown reads 0.
INSTANTIATE_TEST_SUITE_P(
    Starts, HealthCatchUpTest,
    ::testing::Values(CatchUpCase{"ThirtyFiveMinutesClosed", 35min, nullptr, 1, 3, true, 10min},
                      CatchUpCase{"TwentyFiveMinutesClosedDropsTheFiveOver", 25min, nullptr, 1, 2, true, 10min},
                      CatchUpCase{"TenMinutesClosedOwesOnePoint", 10min, nullptr, 1, 1, true, 10min},
                      CatchUpCase{"NineteenMinutesClosedOwesOnePoint", 19min, nullptr, 1, 1, true, 10min},
                      CatchUpCase{"NineMinutesClosedKeepsTheRunningInterval", 9min, nullptr, 1, 0, false, 1min},
                      CatchUpCase{"DaysClosedOwesEveryInterval", 3 * 24h, nullptr, 1, 432, true, 10min},
                      CatchUpCase{"ClockSetBackStartsAFreshInterval", -2h, nullptr, 1, 0, true, 10min},
                      CatchUpCase{"NothingSaved", std::nullopt, nullptr, 1, 0, true, 10min},
                      CatchUpCase{"UnreadableSavedTime", std::nullopt, "yesterday", 1, 0, true, 10min},
                      CatchUpCase{"FullHealthOwesNothing", 35min, nullptr, kMaxHealth, 0, false, 0min}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthRegenerationTest, TheCountdownTicksEverySecondAndOwesOnePointPerInterval) {
    saved.stats->SetCurrentHP(3);
    auto service = make();
    EXPECT_EQ(timeToNext, 10min) << "from the start, not only from the first tick";
    second();
    EXPECT_EQ(timeToNext, 10min);
    // Just 1 second short of the interval. The next step lands exactly on ten minutes, which must
    // already count as complete.
    clock->now += 9min + 59s;
    second();
    EXPECT_EQ(timeToNext, 1s);
    EXPECT_EQ(service->OwedHealth(), 0);
    clock->now += 1s;
    second();
    EXPECT_EQ(service->OwedHealth(), 1);
    EXPECT_EQ(timeToNext, 0ms);
    EXPECT_EQ(service->LastRegenerationTime().ticks, ManualClock::ticksOf(clock->now)) << "a new interval";
    // A second full interval passes while the first point is still unconfirmed, so the count stays
    // at 1 until ConfirmHpRestored clears it.
    clock->now += 10min;
    second();
    EXPECT_EQ(service->OwedHealth(), 1) << "set, not added: an unconfirmed point is not doubled";
    service->ConfirmHpRestored();
    EXPECT_EQ(service->OwedHealth(), 0);
}

TEST_F(HealthRegenerationTest, AClockSetBackWhileRunningRestartsTheIntervalInsteadOfLockingIt) {
    saved.stats->SetCurrentHP(3);
    auto service = make();
    // The interval's start now lies 3 hours ahead of the clock. If it were kept, the next point
    // would take 3 hours and 10 minutes; restarting it brings the wait back to 10 minutes.
    clock->now -= 3h;
    second();
    EXPECT_EQ(timeToNext, 10min);
    EXPECT_EQ(service->OwedHealth(), 0);
    clock->now += 10min;
    second();
    EXPECT_EQ(service->OwedHealth(), 1) << "the next point comes ten minutes later, not hours";
}

TEST_F(HealthRegenerationTest, LosingHealthAtTheMaximumStartsAFreshIntervalAndMoreLossKeepsIt) {
    // This old start must not count once health is lost: measured from it, the drop to 4 would
    // find twelve intervals already over.
    saveStart(clock->now - 2h);
    auto service = make();
    EXPECT_FALSE(service->IsRegenerating());
    clock->now += 3min;
    saved.stats->SetCurrentHP(4);
    EXPECT_TRUE(service->IsRegenerating());
    EXPECT_EQ(timeToNext, 10min) << "the countdown shows the fresh interval at once";
    const auto started = clock->now;
    EXPECT_EQ(service->LastRegenerationTime().ticks, ManualClock::ticksOf(started));
    // Two minutes into the interval another point is lost. The start does not move, so 8 minutes
    // remain instead of a new 10.
    clock->now += 2min;
    saved.stats->SetCurrentHP(3);
    EXPECT_EQ(service->LastRegenerationTime().ticks, ManualClock::ticksOf(started));
    second();
    EXPECT_EQ(timeToNext, 8min);
    saved.stats->SetCurrentHP(kMaxHealth);
    EXPECT_FALSE(service->IsRegenerating());
    EXPECT_EQ(timeToNext, 0ms);
}

TEST_F(HealthRegenerationTest, TheIntervalStartIsSavedOnPauseResumeAndQuit) {
    saved.stats->SetCurrentHP(2);
    saveStart(clock->now - 4min);
    auto service = make();
    // Taken before the clock moves on, so it stays the moment the interval began, 7 minutes before
    // the events below.
    const std::string start = std::to_string(ManualClock::ticksOf(clock->now - 4min));
    clock->now += 3min;
    // The saved text is emptied before each event, so a correct value afterwards can only have
    // been written by that event.
    saved.prefs->SetString("LastHpUpdateTime", "");
    application.pause(true);
    EXPECT_EQ(savedStart(), start) << "the interval's start, not the time of writing";
    saved.prefs->SetString("LastHpUpdateTime", "");
    application.pause(false);
    EXPECT_EQ(savedStart(), start);
    saved.prefs->SetString("LastHpUpdateTime", "");
    application.quit();
    EXPECT_EQ(savedStart(), start);
}

TEST_F(HealthRegenerationTest, TheMenuRestorerAppliesOwedPointsUpToTheMaximum) {
    saved.stats->SetCurrentHP(1);
    saveStart(clock->now - 3 * 24h);
    auto service = make();
    ASSERT_EQ(service->OwedHealth(), 432);
    // The unique_ptr keeps ownership, and the empty deleter stops this shared_ptr from deleting
    // the service a second time. It works because the restorer is declared later and so is
    // destroyed first.
    auto shared = std::shared_ptr<HealthRegenerationService>(service.get(), [](auto*) {});
    // The constructor alone applies what is owed; there is no initialize() call as with the
    // gameplay restorer. 1 + 432 stops at 5.
    MainMenuHpRestorer restorer(shared, saved.stats, boat());
    EXPECT_EQ(saved.stats->CurrentHP(), kMaxHealth) << "days of regeneration stop at the maximum";
    EXPECT_EQ(service->OwedHealth(), 0);
    EXPECT_FALSE(service->IsRegenerating());
    restorer.dispose();
}

// The saved health is 2 in every row, whatever the boat has. With a boat the points go to it and
// the saved health stays at 2; without one they are added to the saved health.
struct RestoreCase {
    const char* name;
    std::optional<int> boatHealth; // the boat on the water, or none yet
    std::chrono::minutes closedFor;
    int restoredOnTheBoat; // the RestoreHealth handed to the boat (0: no behaviour entity)
    int savedHealthAfter;
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

class GameplayRestorerTest : public HealthRegenerationTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(GameplayRestorerTest, OwedPointsHealTheBoatOrTheSavedHealthUpToTheMaximum) {
    const RestoreCase& c = GetParam();
    systest::TestWorld world;
    auto factory = world.bindFactory();
    saved.stats->SetCurrentHP(2);
    saveStart(clock->now - c.closedFor);
    ElementEntity* player = nullptr;
    if (c.boatHealth) {
        world.element(); // the boat is not the first element: its index is not the sender's 0
        player = world.element();
        player->AddPlayerMarker("Player");
        player->AddHealth(*c.boatHealth);
    }
    // release() passes ownership from the unique_ptr to the shared_ptr, which deletes the service
    // from here on.
    auto service = std::shared_ptr<HealthRegenerationService>(make().release());
    GameplayMenuHpRestorer restorer(world.lazy, service, factory, saved.stats, boat());
    // Owed points are handed out during this call, so the boat and its health have to exist before
    // it.
    restorer.initialize();

    std::vector<GameEntity*> behaviours;
    world.contexts.game->getGroup(GameMatcher::RestoreHealth()).getEntities(behaviours);
    if (c.restoredOnTheBoat > 0) {
        // An assertion rather than an expectation, because the lines below read behaviours[0].
        ASSERT_EQ(behaviours.size(), 1u);
        EXPECT_TRUE(behaviours[0]->isBehaviour());
        EXPECT_EQ(behaviours[0]->senderIndexElement().Value, 0);
        EXPECT_EQ(behaviours[0]->receiverIndexElement().Value, player->index().Value);
        EXPECT_EQ(behaviours[0]->restoreHealth().Value, c.restoredOnTheBoat);
    } else {
        EXPECT_TRUE(behaviours.empty());
    }
    EXPECT_EQ(saved.stats->CurrentHP(), c.savedHealthAfter);
    // Holds for a full boat too: the three points owed after 35 minutes are cleared although no
    // one received them.
    EXPECT_EQ(service->OwedHealth(), 0) << "confirmed, or nothing was owed";
    restorer.dispose();
}

// The boat gets the smaller of what is owed and what it lacks: at 4 of 5 with 3 owed it gets 1.
// The saved health is capped the same way: 2 + 2 gives 4, while 2 + 432 gives 5.
INSTANTIATE_TEST_SUITE_P(Restores, GameplayRestorerTest,
                         ::testing::Values(RestoreCase{"TwoPointsToTheBoat", 2, 25min, 2, 2},
                                           RestoreCase{"NoMoreThanTheBoatLacks", 4, 35min, 1, 2},
                                           RestoreCase{"ABoatAtTheMaximumGetsNothing", kMaxHealth, 35min, 0, 2},
                                           RestoreCase{"NoBoatYetAddsToTheSavedHealth", std::nullopt, 25min, 0, 4},
                                           RestoreCase{"NoBoatAndDaysClosedStopsAtTheMaximum", std::nullopt, 3 * 24h, 0,
                                                       kMaxHealth},
                                           RestoreCase{"NothingOwedDoesNothing", std::nullopt, 5min, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthRegenerationTest, TheGameplayRestorerAppliesAPointOwedLaterByTheCountdown) {
    systest::TestWorld world;
    auto factory = world.bindFactory();
    saved.stats->SetCurrentHP(3);
    auto service = std::shared_ptr<HealthRegenerationService>(make().release());
    GameplayMenuHpRestorer restorer(world.lazy, service, factory, saved.stats, boat());
    restorer.initialize();
    EXPECT_EQ(saved.stats->CurrentHP(), 3);
    // Nothing was owed at initialize(), so this point can reach the saved health only through the
    // restorer's reaction to the running countdown.
    clock->now += 10min;
    second();
    EXPECT_EQ(saved.stats->CurrentHP(), 4) << "no boat: straight into the saved health";
    EXPECT_EQ(service->OwedHealth(), 0);
    restorer.dispose();
    // Health is 4, still below the maximum, so the countdown goes on and owes another point. With
    // the restorer disposed it stays owed and unconfirmed.
    clock->now += 10min;
    second();
    EXPECT_EQ(saved.stats->CurrentHP(), 4) << "a disposed restorer applies nothing";
    EXPECT_EQ(service->OwedHealth(), 1);
}

} // namespace
} // namespace game
