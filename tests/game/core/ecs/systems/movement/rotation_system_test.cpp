/*
 * Runs RotationSystem tick by tick on boats made by a shared helper and follows the stored angle
 * as it closes on the heading's angle. A step is limited to 1.5 degrees, and a remainder smaller
 * than that is taken whole, so the angle ends exactly on its target. The choice of direction is
 * checked apart from the entities, by calling turnTowards on pairs of angles.
 */
#include "game/core/ecs/systems/movement/rotation_system.h"

#include "core/ecs/systems/movement/level_tick_fixture.h"
#include "param_names.h"

#include <cmath>

using namespace game;

namespace {

struct RotationSystemTest : game::testing::LevelTickFixture {
    RotationSystem system{lazy};

    // No rotation angle is added here, so a test that reads one without adding it relies on the
    // system having created it at 0.
    ElementEntity* boat(float velocity, engine::Vector2 heading) {
        ElementEntity* e = element();
        e->isMovable(true);
        e->isRotatable(true);
        e->AddPosition({0, 0, 0});
        e->AddVelocity(velocity);
        e->AddMovementDirection(heading);
        return e;
    }
};

TEST_F(RotationSystemTest, TurnsAtMostOnePointFiveDegreesPerTickThenSnaps) {
    ElementEntity* e = boat(3, {1, 0}); // heading +X: target 90
    tick({&system});
    EXPECT_FLOAT_EQ(e->rotationAngle().Value, 1.5000001f) << "the angle starts at 0";
    tick({&system});
    EXPECT_FLOAT_EQ(e->rotationAngle().Value, 3.0000002f);
    int ticks = 2;
    // Exact comparison works because the last step lands on the target instead of adding 1.5. The
    // bound of 100 ends the loop if the angle never arrives.
    while (e->rotationAngle().Value != 90.0f && ticks < 100) {
        tick({&system});
        ++ticks;
    }
    EXPECT_EQ(e->rotationAngle().Value, 90.0f);
    EXPECT_EQ(ticks, 60) << "90 degrees per second";
    tick({&system});
    EXPECT_EQ(e->rotationAngle().Value, 90.0f);
}

struct TurnCase {
    float current;
    float target;
    float expected;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << "from " << c.current << " towards " << c.target; }

class TurnTowardsTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnTowardsTest, TakesTheShortWayRound) {
    EXPECT_FLOAT_EQ(RotationSystem::turnTowards(GetParam().current, GetParam().target), GetParam().expected);
}

// From 170 to -170 the difference of -340 wraps to 20, so the step goes up to 171.5. From 720 to 1
// it wraps from -719 to 1, which is within a step, so the result is the target 1 and not 721.
INSTANTIATE_TEST_SUITE_P(Angles, TurnTowardsTest,
                         ::testing::Values(TurnCase{170, -170, 171.5000001f}, // through 180, not the long way
                                           TurnCase{-170, 170, -171.5000001f}, TurnCase{0, -90, -1.5000001f},
                                           TurnCase{10, 11, 11}, TurnCase{10, 8.6f, 8.6f},
                                           // the stored angle is not wrapped, only the difference is
                                           TurnCase{720, 1, 1}, TurnCase{359, -1, -1}, TurnCase{0, 180, 1.5000001f}), test_names::Printed{});

TEST_F(RotationSystemTest, NearlyStillMoversKeepTheirAngle) {
    ElementEntity* slow = boat(0.005f, {1, 0});
    ElementEntity* aimless = boat(3, {0.005f, 0.005f});
    ElementEntity* turning = boat(3, {-1, 0});
    // From 45 to -90 is 135 degrees downwards and 225 upwards, so one tick gives 43.5.
    turning->AddRotationAngle(45);
    ElementEntity* notRotatable = boat(3, {1, 0});
    notRotatable->isRotatable(false);
    tick({&system});
    EXPECT_EQ(slow->rotationAngle().Value, 0.0f) << "the angle is added, then left";
    EXPECT_EQ(aimless->rotationAngle().Value, 0.0f);
    EXPECT_FLOAT_EQ(turning->rotationAngle().Value, 45 - 1.5000001f) << "towards -90 the short way";
    EXPECT_FALSE(notRotatable->hasRotationAngle());
}

} // namespace
