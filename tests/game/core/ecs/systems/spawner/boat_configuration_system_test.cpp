/*
 * Spawns the player's boat through the fixture's factory, runs the configuration system and checks
 * the components it writes. The first run sets up everything, including health and slot entities;
 * a run after the level record is replaced refreshes sizes, speed and puller, and triggers the
 * active rule again. Saved values live in an in-memory store, so the health a test sets through
 * the stat service stays inside that test. The system acts once an entity holds both the boat and
 * the level record.
 */
#include "game/core/ecs/systems/spawner/boat_configuration_system.h"
#include "game/core/elements/boat_element_view.h"
#include "game/core/elements/boat_slot_controller.h"
#include "game/core/elements/boat_slot_view.h"
#include "game/core/game/game_stat_service.h"
#include "game/prefs/custom_player_prefs.h"

#include "core/ecs/systems/spawner/spawn_demand_fixture.h"

#include <map>
#include <string>

using namespace game;

namespace {

/// Saved values kept in memory for the length of a test.
class MemoryPrefs final : public IPrefsProvider {
public:
    // Integers are the one kind of value really stored; strings, floats and doubles are dropped on
    // writing, and their getters hand back the caller's default.
    void SetInt(std::string_view key, int value) override { m_ints[std::string(key)] = value; }
    void SetString(std::string_view, std::string_view) override {}
    void SetFloat(std::string_view, float) override {}
    void SetDouble(std::string_view, double) override {}
    // Booleans share the integer map as 1 or 0, so HasKey, RemoveKey and GetInt see them too.
    void SetBool(std::string_view key, bool value) override { SetInt(key, value ? 1 : 0); }
    int GetInt(std::string_view key, int defaultValue) override {
        const auto it = m_ints.find(std::string(key));
        return it == m_ints.end() ? defaultValue : it->second;
    }
    std::string GetString(std::string_view, std::string_view defaultValue) override {
        return std::string(defaultValue);
    }
    float GetFloat(std::string_view, float defaultValue) override { return defaultValue; }
    double GetDouble(std::string_view, double defaultValue) override { return defaultValue; }
    // The default passes through the same 1 or 0 form. Only a stored 1 reads as true; a 2 written
    // with SetInt would read as false.
    bool GetBool(std::string_view key, bool defaultValue) override { return GetInt(key, defaultValue ? 1 : 0) == 1; }
    bool HasKey(std::string_view key) override { return m_ints.count(std::string(key)) != 0; }
    void RemoveKey(std::string_view key) override { m_ints.erase(std::string(key)); }
    bool Save() override { return true; }
    void LoadAll() override {}
    void Rename() override {}
    void DeleteAll() override { m_ints.clear(); }

private:
    std::map<std::string, int> m_ints;
};

struct BoatConfigurationSystemTest : game::testing::SpawnDemandFixture {
    std::shared_ptr<GameStatService> stats;
    std::unique_ptr<BoatConfigurationSystem> system;

    BoatConfigurationSystemTest() {
        auto prefs = std::make_shared<MemoryPrefs>();
        stats = std::make_shared<GameStatService>(boatConfiguration, std::make_shared<CustomPlayerPrefs>(prefs, prefs));
        // Bound before Construct, which receives the container.
        container.bind<GameStatService>().fromInstance(stats);
        system = std::make_unique<BoatConfigurationSystem>(lazy);
        system->Construct(container);
        // These values are written after Construct but before a test's first execute(), and the
        // expected numbers in the tests follow from them.
        boatConfiguration->velocity = 4;
        boatConfiguration->size = 1.5f;
        boatConfiguration->pullRadius = 3;
        boatConfiguration->pullStrength = 7;
        configuration->levelElementSize = 0.6f;
    }
    // Needs a boat that has already been spawned, since front() has no valid result on an empty
    // list.
    ElementEntity* boat() { return GetEntitiesWithPlayerMarker(*contexts.element, "Player").front(); }
    std::vector<ElementEntity*> slots() { return contexts.element->getGroup(ElementMatcher::BoatSlot()).getEntities(); }
};

TEST_F(BoatConfigurationSystemTest, TheFirstLevelSetsSizesSpeedHealthSlotsAndRoles) {
    // Set before the run, so that the boat's health can be seen to come from the stat service.
    stats->SetCurrentHP(37);
    factory->SpawnPlayerControlElement(configuration);
    system->execute();
    ElementEntity* b = boat();
    // 0.6 × 1.5 = 0.9. The collision and collector radii below take the boat size 1.5 without the
    // level factor.
    EXPECT_FLOAT_EQ(b->floatSize().Value, 0.9f) << "level element size × boat size";
    EXPECT_EQ(b->velocity().Value, 4.0f);
    EXPECT_EQ(b->collisionRadius().Value, 1.5f);
    EXPECT_EQ(b->radiusCollector().Value, 1.5f);
    EXPECT_EQ(b->radiusPuller().Value, 3.0f);
    EXPECT_EQ(b->strengthPuller().Value, 7.0f);
    EXPECT_EQ(b->health().Value, 37);
    EXPECT_TRUE(b->isCollector() && b->isPullerMarker() && b->isMovable() && b->isRotatable() && b->isInitialized());

    const auto& seats = dynamic_cast<BoatElementView*>(b->view().Value)->BoatSlotController().Slots();
    const auto made = slots();
    // These two asserts end the test before the loop can index past the seats, or pass without
    // checking a single slot.
    ASSERT_EQ(made.size(), seats.size());
    ASSERT_FALSE(made.empty());
    for (std::size_t i = 0; i < made.size(); ++i) {
        // The cast brings the seat to the base view pointer type, so both sides compare as the
        // same kind of pointer.
        EXPECT_EQ(made[i]->view().Value, static_cast<BaseElementView*>(seats[i]))
            << "one slot entity per seat, in seat order";
        EXPECT_TRUE(made[i]->isDisabledSlot()) << "every slot starts disabled";
    }
}

TEST_F(BoatConfigurationSystemTest, ALaterLevelRefreshesOnlySizesSpeedAndPullerAndReactivatesTheRule) {
    factory->SpawnPlayerControlElement(configuration);
    system->execute();
    const std::size_t slotCount = slots().size();
    const int health = boat()->health().Value;

    GameEntity* rules = handler->CreateGameEntity();
    auto cat = std::make_shared<ElementConfiguration>();
    rules->AddActiveRules({cat});
    // Created after the rule was added, so the one activation counted below belongs to the second
    // run and not to this setup.
    auto activations = contexts.game->createCollector({GameMatcher::ActiveRules().added()});

    // A copy, so the first level's record keeps its own element size; with 0.8 the boat's size
    // becomes 0.8 × 1.5 = 1.2.
    auto next = std::make_shared<LevelConfiguration>(*configuration);
    next->levelElementSize = 0.8f;
    boatConfiguration->pullRadius = 5; // the boat holds the same record
    // Ten points lower than the boat's health, so reading the saved value again would show up in
    // the check below.
    stats->SetCurrentHP(health - 10);
    // Replacing the level record is what makes the next run configure the boat again.
    boat()->ReplaceLevelConfiguration(next);
    system->execute();
    EXPECT_FLOAT_EQ(boat()->floatSize().Value, 1.2f);
    EXPECT_EQ(boat()->radiusPuller().Value, 5.0f);
    EXPECT_EQ(boat()->health().Value, health) << "health is set once per scene";
    EXPECT_EQ(slots().size(), slotCount) << "so are the slots";
    EXPECT_EQ(activations->count(), 1u) << "the current rule's slot activation runs again";
    // Triggering the rule again must leave its list as it was: the same single entry.
    ASSERT_EQ(rules->activeRules().Value.size(), 1u);
    EXPECT_EQ(rules->activeRules().Value.front(), cat);
}

TEST_F(BoatConfigurationSystemTest, OnlyEntitiesHoldingBothRecordsAreConfigured) {
    ElementEntity* half = element();
    half->AddBoatConfiguration(boatConfiguration);
    system->execute();
    EXPECT_FALSE(half->hasVelocity());
    // The second record completes the pair, so the run that follows configures the entity that the
    // earlier one passed over.
    half->AddLevelConfiguration(configuration);
    system->execute();
    EXPECT_EQ(half->velocity().Value, 4.0f);
    EXPECT_TRUE(slots().empty()) << "without a boat view and factory there are no seats to make";
    EXPECT_TRUE(half->isInitialized());
}

} // namespace
