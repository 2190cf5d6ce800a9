/*
 * Checks two systems that wear motion down, each over a single tick. FrictionSystem takes
 * friction/60 of the speed from a body that is above its own threshold and clears the heading when
 * the body stops. AngularVelocitySystem turns the heading by the spin for one sixtieth of a second
 * and then lets the spin decay, while a very small spin is set to zero without turning anything.
 */
#include "game/core/ecs/systems/physics/angular_velocity_system.h"
#include "game/core/ecs/systems/physics/friction_system.h"

#include "core/ecs/systems/movement/level_tick_fixture.h"
#include "param_names.h"

#include <cmath>

using namespace game;

namespace {

struct FrictionCase {
    float speed;
    float friction;
    float expectedSpeed;
    bool headingCleared;
};

void PrintTo(const FrictionCase& c, std::ostream* os) { *os << "speed " << c.speed << " friction " << c.friction; }

class FrictionSystemTest : public game::testing::LevelTickFixture,
                           public ::testing::WithParamInterface<FrictionCase> {};

TEST_P(FrictionSystemTest, SlowsOnlyWhatIsFasterThanItsThreshold) {
    FrictionSystem system(lazy);
    ElementEntity* e = element();
    e->AddVelocity(GetParam().speed);
    e->AddFriction(GetParam().friction);
    // Friction acts only above this speed, which is why the case with speed 1 and friction 60
    // keeps its full speed.
    e->AddVelocityToFriction(1.5f);
    e->AddMovementDirection({0.6f, 0.8f});
    tick({&system});
    EXPECT_NEAR(e->velocity().Value, GetParam().expectedSpeed, 1e-5f);
    // A stopped body keeps its heading component, now holding the zero vector, so reading it after
    // the tick stays valid.
    const engine::Vector2 expectedHeading = GetParam().headingCleared ? engine::Vector2{} : engine::Vector2{0.6f, 0.8f};
    EXPECT_EQ(e->movementDirection().Value, expectedHeading);
}

// Friction 6 takes 6/60 of the speed, so 3 becomes 2.7. Friction 120 would take twice the speed,
// yet the result is held at 0 and does not turn negative.
INSTANTIATE_TEST_SUITE_P(Speeds, FrictionSystemTest,
                         ::testing::Values(FrictionCase{1.5f, 6, 1.5f, false}, // at the threshold it coasts
                                           FrictionCase{1.0f, 60, 1.0f, false}, FrictionCase{3, 6, 2.7f, false},
                                           FrictionCase{3, 0, 3, false},
                                           // 60 or more stops anything above the threshold in one tick
                                           FrictionCase{3, 60, 0, true}, FrictionCase{50, 120, 0, true}), test_names::Printed{});

using AngularVelocitySystemTest = game::testing::LevelTickFixture;

TEST_F(AngularVelocitySystemTest, SpinTurnsTheHeadingAndDecays) {
    AngularVelocitySystem system(lazy);
    ElementEntity* spinning = element();
    spinning->AddPosition({});
    spinning->AddMovementDirection({1, 0});
    spinning->AddAngularVelocity(6); // 0.1 rad in the first tick
    ElementEntity* barely = element();
    barely->AddPosition({});
    barely->AddMovementDirection({1, 0});
    barely->AddAngularVelocity(-0.009f);
    tick({&system});
    // The turn uses the spin from before the decay: 6/60 = 0.1 rad. Decaying first would turn by
    // 0.098.
    EXPECT_FLOAT_EQ(spinning->movementDirection().Value.x, std::cos(0.1f));
    EXPECT_FLOAT_EQ(spinning->movementDirection().Value.y, std::sin(0.1f)) << "positive spin turns X towards Z";
    EXPECT_FLOAT_EQ(spinning->angularVelocity().Value, 6 * 0.98f);
    // Zero, not the decayed -0.00882: the spin ends here, and the heading has to stay exactly as
    // it was.
    EXPECT_EQ(barely->angularVelocity().Value, 0.0f);
    EXPECT_EQ(barely->movementDirection().Value, (engine::Vector2{1, 0}));
}

TEST(AngularVelocityRotateVector, QuarterTurn) {
    // The angle is in radians and the length 2 is kept. The x component gets a tolerance because
    // the cosine of a rounded quarter turn is not exactly 0.
    const engine::Vector2 r = AngularVelocitySystem::RotateVector({2, 0}, 1.5707964f);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(r.y, 2.0f);
}

} // namespace
