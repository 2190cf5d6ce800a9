/*
 * Tests how behaviour entities change health and score within one frame. Each such entity names a
 * sender and a receiver and carries an event; the systems turn an attack into damage, restoration
 * into health and a score amount into gold, then publish the results through the level's reactive
 * values and save the boat's health. The fixture runs the systems in a fixed order and their
 * cleanups last, after which the tests expect no event to remain. Recorders for sound, interface
 * and readouts show what was sent out.
 */
#include "game/core/ecs/systems/behaviour/add_score_behaviour_system.h"
#include "game/core/ecs/systems/behaviour/change_score_system.h"
#include "game/core/ecs/systems/behaviour/check_broken_state_of_element_health.h"
#include "game/core/ecs/systems/behaviour/generate_damage_from_element_system.h"
#include "game/core/ecs/systems/behaviour/generate_health_restoration_from_element_system.h"
#include "game/core/ecs/systems/behaviour/main_boat_game_health_system.h"
#include "game/core/ecs/systems/behaviour/take_damage_system.h"
#include "game/core/ecs/systems/behaviour/take_health_restoration_system.h"

#include "core/ecs/systems/behaviour/behaviour_test_world.h"
#include "engine/rx/reactive_property.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/util/consts.h"
#include "game/prefs/custom_player_prefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

using namespace game;
using engine::Vector3;

namespace {

/// Saved ints kept in memory for the length of a test.
class MemoryPrefs final : public IPrefsProvider {
public:
    void SetInt(std::string_view key, int value) override { ints[std::string(key)] = value; }
    // Text, floats and doubles are dropped on write, and reading them gives back the caller's
    // default; only ints and bools are kept.
    void SetString(std::string_view, std::string_view) override {}
    void SetFloat(std::string_view, float) override {}
    void SetDouble(std::string_view, double) override {}
    void SetBool(std::string_view key, bool value) override { SetInt(key, value ? 1 : 0); }
    int GetInt(std::string_view key, int defaultValue) override {
        const auto it = ints.find(std::string(key));
        return it == ints.end() ? defaultValue : it->second;
    }
    std::string GetString(std::string_view, std::string_view defaultValue) override {
        return std::string(defaultValue);
    }
    float GetFloat(std::string_view, float defaultValue) override { return defaultValue; }
    double GetDouble(std::string_view, double defaultValue) override { return defaultValue; }
    // Bools share the int map as 1 and 0. The default goes the same way, so true becomes 1 and
    // compares equal; a stored 2 would read as false.
    bool GetBool(std::string_view key, bool defaultValue) override { return GetInt(key, defaultValue) == 1; }
    bool HasKey(std::string_view key) override { return ints.count(std::string(key)) != 0; }
    void RemoveKey(std::string_view key) override { ints.erase(std::string(key)); }
    bool Save() override { return true; }
    void LoadAll() override {}
    void Rename() override {}
    void DeleteAll() override { ints.clear(); }

    std::map<std::string, int> ints;
};

/// The behaviour systems from the 54th to the 62nd of the list, run frame by frame in list order.
struct BehaviourChainTest : ::testing::Test {
    systest::TestWorld world;
    std::shared_ptr<game::testing::RecordingSoundService> sound;
    std::shared_ptr<systest::RecordingUI> ui;
    std::shared_ptr<GameStatService> stats;

    GenerateDamageFromElementSystem generateDamage{*world.lazy};
    TakeDamageSystem takeDamage{*world.lazy};
    CheckBrokenStateOfElementHealth checkBroken{*world.lazy};
    GenerateHealthRestorationFromElementSystem generateRestoration{*world.lazy};
    TakeHealthRestorationSystem takeRestoration{*world.lazy};
    AddScoreBehaviourSystem addScore{*world.lazy};
    MainBoatGameHealthSystem boatHealth{*world.lazy};
    ChangeScoreSystem changeScore{*world.lazy};

    ElementEntity* boat = nullptr;
    ElementEntity* pirate = nullptr;
    std::vector<int> healthShown, scoreShown;
    std::vector<engine::rx::Disposable> subscriptions;

    void SetUp() override {
        std::tie(sound, ui) = world.bindRecorders();
        auto boatConfiguration = std::make_shared<BoatConfiguration>();
        auto prefs = std::make_shared<MemoryPrefs>();
        stats = std::make_shared<GameStatService>(boatConfiguration, std::make_shared<CustomPlayerPrefs>(prefs, prefs));
        world.container.bind<GameStatService>().fromInstance(stats);
        // Construct gets the container, so the recorders and the stats have to be bound before
        // this point.
        world.construct(takeDamage);
        world.construct(addScore);
        world.construct(boatHealth);

        GameEntity* level = world.makeLevel();
        level->AddLevelConfiguration(nullptr);
        level->AddScoreAmount(0);
        level->AddHealthReactive(std::make_shared<engine::rx::ReactiveProperty<int>>(0));
        level->AddReactiveScore(std::make_shared<engine::rx::ReactiveProperty<int>>(0));
        // The callbacks append each published value, so repeats stay visible in the lists.
        subscriptions.push_back(
            level->healthReactive().Value->subscribe([this](const int& v) { healthShown.push_back(v); }));
        subscriptions.push_back(
            level->reactiveScore().Value->subscribe([this](const int& v) { scoreShown.push_back(v); }));

        boat = world.element();
        boat->AddPosition({1.0f, 0.0f, 2.0f});
        boat->AddPlayerMarker("Player");
        boat->AddHealth(50);
        pirate = world.element();
        pirate->AddPosition({4.0f, 0.0f, 5.0f});
        pirate->AddDamage(5);
        pirate->AddRestoreHealth(4);
        frame(); // settle the set-up
        // The set-up itself may publish values, such as the boat's first health; clearing after
        // the settling frame leaves each test with only what it causes.
        healthShown.clear();
        scoreShown.clear();
    }
    void frame(bool ticked = true) {
        if (ticked)
            world.tick();
        // The order carries an attack through in one pass: damage is generated, taken, checked for
        // a break and then shown by boatHealth. Checking before taking would miss the zero health
        // in that frame.
        generateDamage.execute();
        takeDamage.execute();
        checkBroken.execute();
        generateRestoration.execute();
        takeRestoration.execute();
        addScore.execute();
        boatHealth.execute();
        changeScore.execute();
        // Cleanups wait until every system has seen the events; removing them earlier would hide
        // them from systems further down.
        takeDamage.cleanup();
        takeRestoration.cleanup();
        addScore.cleanup();
    }
    // Exactly one of the two flags is set, which decides whether the entity stands for the session
    // or for a level.
    StatisticEntity* statistic(bool session, int score) {
        StatisticEntity* s = world.handler->CreateStatisticEntity();
        s->isInformation(true);
        if (session)
            s->isSessionStatistic(true);
        else
            s->isLevelStatistic(true);
        s->AddScoreAmount(score);
        return s;
    }
    std::size_t behaviourCount() { return world.contexts.game->getGroup(GameMatcher::Behaviour()).count(); }
};

TEST_F(BehaviourChainTest, AnAttackHurtsTheBoatDownToZeroAndBreaksItInTheSameFrame) {
    boat->ReplaceHealth(3);
    // Publishes the 3 first, so that after the clear only the attack's result can show up.
    frame();
    healthShown.clear();
    // The event carries no amount: the damage of 5 is read from the sender, the pirate.
    world.behaviour(pirate->index().Value, boat->index().Value)->isMakeAttack(true);
    frame();
    EXPECT_EQ(boat->health().Value, 0) << "3 - 5 is held at 0";
    EXPECT_TRUE(boat->isMakeBroken());
    ASSERT_EQ(ui->damages.size(), 1u);
    EXPECT_EQ(ui->damages[0].first, pirate->position().Value) << "shown where the attacker was";
    EXPECT_EQ(ui->damages[0].second, 5);
    EXPECT_EQ(healthShown, std::vector<int>{0}) << "the readout shows 0";
    EXPECT_EQ(stats->CurrentHP(), 0) << "and the health is saved";
    EXPECT_EQ(behaviourCount(), 0u);
}

TEST_F(BehaviourChainTest, DamageThatCannotLandIsStillRemoved) {
    struct Case {
        const char* name;
        bool invulnerable, paused, ticked;
        // A negative sender is replaced by the pirate's index; real indices start at 0, so -1
        // cannot clash. No element here has the index 4242.
        std::int64_t sender;
    };
    const std::vector<Case> cases = {
        {"an invulnerable boat", true, false, true, -1},
        {"a paused level", false, true, true, -1},
        {"a frame without a tick", false, false, false, -1},
        {"a sender that is gone", false, false, true, 4242},
    };
    for (const Case& c : cases) {
        boat->isInvulnerability(c.invulnerable);
        world.level->isPause(c.paused);
        world.behaviour(c.sender < 0 ? pirate->index().Value : c.sender, boat->index().Value)->isMakeAttack(true);
        // Even the frame without a tick must remove the event, or the damage could land as soon as
        // ticks go on.
        frame(c.ticked);
        EXPECT_EQ(boat->health().Value, 50) << c.name;
        EXPECT_FALSE(boat->isMakeBroken()) << c.name;
        EXPECT_EQ(behaviourCount(), 0u) << c.name;
        // Flags are set back so that each case has a single cause for the damage not landing.
        boat->isInvulnerability(false);
        world.level->isPause(false);
    }
    EXPECT_TRUE(ui->damages.empty());
    EXPECT_TRUE(healthShown.empty());
}

TEST_F(BehaviourChainTest, RestorationAddsTheSendersAmountWithoutCap) {
    boat->ReplaceHealth(48);
    // Like an attack, this event only names a sender, whose RestoreHealth of 4 is used.
    world.behaviour(pirate->index().Value, boat->index().Value)->isMakeRestoreHealth(true);
    frame(false); // restoration does not wait for a tick
    EXPECT_EQ(boat->health().Value, 52) << "48 + 4 goes past the boat's 50";
    EXPECT_EQ(healthShown.back(), 52);
    EXPECT_EQ(stats->CurrentHP(), 52);

    world.behaviour(0, boat->index().Value)->AddRestoreHealth(3); // health regeneration gives the amount directly
    world.behaviour(4242, boat->index().Value)->isMakeRestoreHealth(true);                    // its sender is gone
    world.behaviour(pirate->index().Value, pirate->index().Value)->isMakeRestoreHealth(true); // no health
    // Of the three events only the first counts, 52 + 3 = 55; the two others change nothing, give
    // the pirate no health component and are still removed.
    frame();
    EXPECT_EQ(boat->health().Value, 55);
    EXPECT_FALSE(pirate->hasHealth());
    EXPECT_EQ(behaviourCount(), 0u);
}

TEST_F(BehaviourChainTest, ScoreGoesToTheLevelAndTheSessionStatistics) {
    StatisticEntity* session = statistic(true, 100);
    StatisticEntity* levelStats = statistic(false, 0);
    frame();
    EXPECT_EQ(scoreShown, std::vector<int>{100}) << "the session gold is published when it appears";

    // The amount goes to both entities, but each keeps its own total: 100 + 10 = 110 and 0 + 10 =
    // 10.
    world.behaviour(0, 0)->AddScoreAmount(10);
    frame();
    EXPECT_EQ(session->scoreAmount().Value, 110);
    EXPECT_EQ(levelStats->scoreAmount().Value, 10);
    EXPECT_EQ(sound->sounds, (std::vector<std::string>{Consts::UI::AddCoins, Consts::UI::AddCoins}))
        << "once per statistic entity";
    ASSERT_EQ(ui->coins.size(), 2u);
    EXPECT_EQ(ui->coins[0].first, boat->position().Value);
    EXPECT_EQ(ui->coins[0].second, 10);
    EXPECT_EQ(scoreShown, (std::vector<int>{100, 110})) << "only the session gold is published";
    EXPECT_EQ(behaviourCount(), 0u);
    EXPECT_TRUE(world.level->hasScoreAmount()) << "the level's own ScoreAmount is no score event";

    sound->sounds.clear();
    world.behaviour(0, 0)->AddScoreAmount(-30); // paying costs gold silently
    // The score must change without a boat too: 110 - 30 = 80.
    boat->destroy();
    frame();
    EXPECT_EQ(session->scoreAmount().Value, 80);
    EXPECT_TRUE(sound->sounds.empty());
    EXPECT_EQ(ui->coins.size(), 2u);
    EXPECT_EQ(scoreShown.back(), 80);
}

TEST_F(BehaviourChainTest, GoldAndHealthStopAtTheLargestIntInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // This is 7 below the largest int, 2147483647, so adding 36 would pass it by 29; the sum is
    // held at the limit. Signed overflow would be undefined behaviour in C++.
    StatisticEntity* session = statistic(true, 2147483640);
    world.behaviour(0, 0)->AddScoreAmount(36);
    boat->ReplaceHealth(kMax - 1);
    world.behaviour(0, boat->index().Value)->AddRestoreHealth(3);
    frame();
    EXPECT_EQ(session->scoreAmount().Value, kMax);
    EXPECT_EQ(scoreShown.back(), kMax);
    EXPECT_EQ(boat->health().Value, kMax);

    world.behaviour(0, 0)->AddScoreAmount(-40); // spending still works from the top
    frame();
    EXPECT_EQ(session->scoreAmount().Value, kMax - 40);
}

TEST_F(BehaviourChainTest, TheHealthReadoutIsToldEvenWhenTheValueRepeats) {
    // Health is 50 already; replacing it with an equal value still has to reach the subscriber,
    // once per frame here, giving 50 twice.
    boat->ReplaceHealth(50);
    frame();
    boat->ReplaceHealth(50);
    frame();
    EXPECT_EQ(healthShown, (std::vector<int>{50, 50}));

    ElementEntity* notABoat = world.element();
    // No player marker is set on this element, so its 7 must not reach the readout.
    notABoat->AddHealth(7);
    frame();
    EXPECT_EQ(healthShown.size(), 2u) << "only the player's boat is published";
}

} // namespace
