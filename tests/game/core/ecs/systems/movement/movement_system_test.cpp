/*
 * Checks plain movement over the water and how carried elements slow the player's boat. The single
 * tests build elements with mover() and advance them by ticks of 1/60 second. The parameterised
 * test fills boat slots with weighted elements and compares the distance of one tick with the
 * reduced speed. MovementSystemTest is only an alias of the tick fixture, so each test creates its
 * own system.
 */
#include "game/core/ecs/systems/movement/movement_system.h"

#include "core/ecs/systems/movement/level_tick_fixture.h"
#include "param_names.h"

#include <vector>

using namespace game;

namespace {

using MovementSystemTest = game::testing::LevelTickFixture;

// Takes the fixture as a parameter because it is a free function; the element is created in that
// fixture's world.
ElementEntity* mover(MovementSystemTest& t, engine::Vector3 position, float velocity, engine::Vector2 heading) {
    ElementEntity* e = t.element();
    e->isMovable(true);
    e->AddPosition(position);
    e->AddVelocity(velocity);
    e->AddMovementDirection(heading);
    return e;
}

TEST_F(MovementSystemTest, MovesAlongTheUnnormalisedHeadingBySpeedTimesOneSixtieth) {
    MovementSystem system(lazy);
    ElementEntity* animal = mover(*this, {1, 0.5f, 2}, 6, {1, 0});
    // The length of the heading scales the speed: 6 · 0.5 / 60 = 0.05. Normalising it would give
    // 0.1.
    ElementEntity* slowBoat = mover(*this, {0, 0, 0}, 6, {0, 0.5f}); // joystick half way
    slowBoat->AddPlayerMarker("Player");
    ElementEntity* flyer = mover(*this, {0, 1, 0}, 6, {1, 0});
    flyer->isIsFlightable(true);
    tick({&system});
    EXPECT_FLOAT_EQ(animal->position().Value.x, 1.1f);
    EXPECT_FLOAT_EQ(animal->position().Value.y, 0.5f) << "height is never touched";
    EXPECT_FLOAT_EQ(animal->position().Value.z, 2.0f);
    EXPECT_FLOAT_EQ(slowBoat->position().Value.z, 0.05f);
    EXPECT_EQ(flyer->position().Value, (engine::Vector3{0, 1, 0})) << "flyers belong to the flying systems";
    // With the tick above this makes 60, so x goes from 1 to 1 + 6 = 7. The tolerance allows for
    // rounding that builds up over the additions.
    for (int i = 0; i < 59; ++i)
        tick({&system});
    EXPECT_NEAR(animal->position().Value.x, 7.0f, 1e-4f) << "one second of ticks covers the speed";
}

TEST_F(MovementSystemTest, PausedLevelDoesNotMove) {
    MovementSystem system(lazy);
    ElementEntity* animal = mover(*this, {0, 0, 0}, 6, {1, 0});
    // Called directly instead of through tick(), so the level's Tick is not replaced and the
    // system has nothing to react to.
    system.execute(); // a frame without a new Tick
    EXPECT_EQ(animal->position().Value.x, 0.0f);
}

// A boat speed, the masses it carries and the speed that should remain: 5 with two masses of 10
// loses 1 twice and leaves 3.
struct LoadCase {
    float speed;
    std::vector<float> carriedMasses;
    float expectedStep; // distance along +X in one tick, in units of speed × 1/60
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoadCase. The case {3, {10, 25}, 0} prints as "speed 3 carrying 10 25".
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << "speed " << c.speed << " carrying";
    if (c.carriedMasses.empty()) *os << " nothing";
    for (float mass : c.carriedMasses) *os << " " << mass;
}

class BoatLoadTest : public game::testing::LevelTickFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(BoatLoadTest, EveryCarriedElementSlowsTheBoatByATenthOfItsMass) {
    MovementSystem system(lazy);
    ElementEntity* boat = element();
    boat->isMovable(true);
    boat->AddPosition({0, 0, 0});
    boat->AddVelocity(GetParam().speed);
    boat->AddMovementDirection({1, 0});
    boat->AddPlayerMarker("Player");
    // Each mass gets its own element and its own slot. The slot refers to the element by index,
    // not by pointer, and is marked as in processing, which is what makes the mass count.
    for (float mass : GetParam().carriedMasses) {
        ElementEntity* carried = element();
        carried->AddMass(mass);
        ElementEntity* slot = element();
        slot->isBoatSlot(true);
        slot->isSlotInProcessing(true);
        slot->AddControlledElementIndex(carried->index().Value);
    }
    // Neither of these counts: a slot that is not taking anything in, and one whose element is gone.
    ElementEntity* heavy = element();
    // Heavy enough to be noticed: if it counted, it would take 10 off the speed and stop the boat
    // in every case.
    heavy->AddMass(100);
    ElementEntity* idleSlot = element();
    idleSlot->isBoatSlot(true);
    idleSlot->AddControlledElementIndex(heavy->index().Value);
    ElementEntity* orphanSlot = element();
    orphanSlot->isBoatSlot(true);
    orphanSlot->isSlotInProcessing(true);
    // No element here has this index, so the system must cope with a lookup that finds nothing and
    // still move the boat.
    orphanSlot->AddControlledElementIndex(9999);

    tick({&system});
    EXPECT_FLOAT_EQ(boat->position().Value.x, GetParam().expectedStep / 60.0f);
    // The slowdown has to be worked out afresh each tick; writing it back to the velocity would
    // add it up tick after tick.
    EXPECT_FLOAT_EQ(boat->velocity().Value, GetParam().speed) << "the stored speed is left alone";
}

// The cases cover an empty boat, one load, a load that exceeds the speed and is clamped at 0, and
// two equal loads that add up.
INSTANTIATE_TEST_SUITE_P(Loads, BoatLoadTest,
                         ::testing::Values(LoadCase{3, {}, 3}, LoadCase{3, {10}, 2},
                                           // max(max(3 − 1, 0) − 2.5, 0): it stands still until a slot is freed
                                           LoadCase{3, {10, 25}, 0}, LoadCase{5, {10, 10}, 3}), test_names::Printed{});

} // namespace
