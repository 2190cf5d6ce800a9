/*
 * Checks how one tick turns force into motion: the acceleration joins speed times heading, and the
 * sum is split back into a speed and a unit heading. The pushed helper builds the element, then
 * each test ticks the system and reads the components back.
 */
#include "game/core/ecs/systems/physics/speed_calculation_system.h"

#include "core/ecs/systems/movement/level_tick_fixture.h"

#include <cmath>

using namespace game;

namespace {

struct SpeedCalculationSystemTest : game::testing::LevelTickFixture {
    SpeedCalculationSystem system{lazy};

    ElementEntity* pushed(float speed, engine::Vector2 heading, engine::Vector2 force, float mass) {
        ElementEntity* e = element();
        e->AddElementType(ElementType::Cat);
        e->AddVelocity(speed);
        e->AddMovementDirection(heading);
        e->AddForce(force);
        e->AddMass(mass);
        return e;
    }
};

TEST_F(SpeedCalculationSystemTest, ForceBecomesSpeedAndHeadingOnceThenIsConsumed) {
    // Force over mass is 3 and adds 0.05 in one tick, so the speed becomes sqrt(0.05² + 1²) =
    // 1.00125 and heading x 0.05 / 1.00125 = 0.0499.
    ElementEntity* e = pushed(1, {0, 1}, {6, 0}, 2); // a = (0.05, 1)
    tick({&system});
    EXPECT_NEAR(e->velocity().Value, 1.00125f, 1e-5f);
    EXPECT_NEAR(e->movementDirection().Value.x, 0.0499f, 1e-4f);
    EXPECT_NEAR(e->movementDirection().Value.y, 0.9988f, 1e-4f);
    EXPECT_EQ(e->force().Value, (engine::Vector2{0, 0}));
    tick({&system});
    EXPECT_NEAR(e->velocity().Value, 1.00125f, 1e-5f) << "no force left: the speed holds";
}

TEST_F(SpeedCalculationSystemTest, ANearlyZeroResultKeepsTheHeadingAndAnUnnormalisedOneIsNormalised) {
    ElementEntity* still = pushed(0.005f, {0, 1}, {0, 0}, 1);
    // Speed times heading is (0, 1), so the half-length heading halves the speed to 1.
    ElementEntity* joystickLike = pushed(2, {0, 0.5f}, {0, 0}, 1);
    tick({&system});
    EXPECT_FLOAT_EQ(still->velocity().Value, 0.005f);
    EXPECT_EQ(still->movementDirection().Value, (engine::Vector2{0, 1}));
    EXPECT_FLOAT_EQ(joystickLike->velocity().Value, 1.0f);
    EXPECT_FLOAT_EQ(joystickLike->movementDirection().Value.y, 1.0f);
}

TEST_F(SpeedCalculationSystemTest, TheBoatWithoutElementTypeAndMasslessElementsAreSafe) {
    ElementEntity* boat = pushed(2, {1, 0}, {6, 0}, 2);
    boat->RemoveElementType();
    // Dividing by a mass of zero would give infinity; the force must be consumed without touching
    // the speed.
    ElementEntity* massless = pushed(2, {1, 0}, {6, 0}, 0);
    tick({&system});
    EXPECT_EQ(boat->velocity().Value, 2.0f);
    EXPECT_EQ(boat->force().Value, (engine::Vector2{6, 0})) << "the boat is not in the group";
    EXPECT_FLOAT_EQ(massless->velocity().Value, 2.0f);
    EXPECT_FALSE(std::isnan(massless->movementDirection().Value.x));
    EXPECT_EQ(massless->force().Value, (engine::Vector2{0, 0}));
}

} // namespace
