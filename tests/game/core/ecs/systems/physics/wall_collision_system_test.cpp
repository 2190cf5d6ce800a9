/*
 * Checks how movers react to walls: a swimmer or flyer has its heading reflected and gains a
 * repelling force, while swimmers and the boat are also pushed out of the wall. Walls are
 * rectangles on the x/z plane and movers are circles, and a heading's or force's y component
 * stands for world z. Each test places walls and movers, advances the world by one tick, runs the
 * system and reads the movers back. The system acts only after a tick, so the two calls go
 * together in step().
 */
#include "game/core/ecs/systems/physics/wall_collision_system.h"

#include "core/ecs/systems/behaviour/behaviour_test_world.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

// One over the square root of two, so that (kDiag, kDiag) has length 1 and a diagonal heading does
// not alter the speed.
constexpr float kDiag = 0.70710677f;

struct WallCollisionTest : ::testing::Test {
    systest::TestWorld world;
    // Built from the world's lazy context, so it must stay declared after world: members are
    // initialised in declaration order.
    WallCollisionSystem system{*world.lazy};

    void SetUp() override {
        world.makeLevel();
        system.execute(); // the level's creation counts as a tick: start from a quiet frame
    }

    // The size is the full extent along x and z, centred on the position: centre x 10.5 with width
    // 2 puts the near face at 9.5. A bounce of 1 returns the full speed.
    ElementEntity* wall(Vector3 centre, Vector2 size, Vector3 normal) {
        ElementEntity* w = world.element();
        w->AddNormal(normal);
        w->AddBounce(1.0f);
        w->AddRepelForce(5.0f);
        w->isCollisiable(true);
        w->isObstacle(true);
        w->isWall(true);
        w->AddPosition(centre);
        w->AddSize(size);
        return w;
    }
    void step() {
        world.tick();
        system.execute();
    }
};

TEST_F(WallCollisionTest, BouncesMoversOffWallsAndCorners) {
    struct Case {
        const char* name;
        Vector3 position;
        Vector2 heading;
        bool flying;
        Vector2 expectedHeading;
        Vector2 expectedForceDirection; // times RepelForce (5) × mass (2)
        Vector3 expectedPosition;
    };
    // A wall along Z at x = 10 facing -X, and a square block at the origin facing +Z.
    const std::vector<Case> cases = {
        {"head-on into the side wall",
         {9.3f, 0.0f, 0.0f},
         {1.0f, 0.0f},
         false,
         {-1.0f, 0.0f},
         {-1.0f, 0.0f},
         {9.0f, 0.0f, 0.0f}},
        {"a flyer bounces but is not moved",
         {9.3f, 2.0f, 0.0f},
         {1.0f, 0.0f},
         true,
         {-1.0f, 0.0f},
         {-1.0f, 0.0f},
         {9.3f, 2.0f, 0.0f}},
        // Beyond each corner of the block, heading into it: a diagonal bounce, and the push (the corner normal
        // times RepelForce and mass) away from that corner; the position is still pushed out along the wall's
        // own normal (+Z), by the radius less the distance to the corner.
        {"beyond the block's top-left corner",
         {-1.2f, 0.0f, 1.2f},
         {kDiag, -kDiag},
         false,
         {-kDiag, kDiag},
         {-kDiag, kDiag},
         {-1.2f, 0.0f, 1.2f + 0.5f - 0.28284273f}},
        {"beyond the block's top-right corner",
         {1.2f, 0.0f, 1.2f},
         {-kDiag, -kDiag},
         false,
         {kDiag, kDiag},
         {kDiag, kDiag},
         {1.2f, 0.0f, 1.2f + 0.5f - 0.28284273f}},
        {"beyond the block's bottom-left corner",
         {-1.2f, 0.0f, -1.2f},
         {kDiag, kDiag},
         false,
         {-kDiag, -kDiag},
         {-kDiag, -kDiag},
         {-1.2f, 0.0f, -1.2f + 0.5f - 0.28284273f}},
        {"beyond the block's bottom-right corner",
         {1.2f, 0.0f, -1.2f},
         {-kDiag, kDiag},
         false,
         {kDiag, -kDiag},
         {kDiag, -kDiag},
         {1.2f, 0.0f, -1.2f + 0.5f - 0.28284273f}},
    };
    // The face is at x = 9.5, so a mover of radius 0.5 at 9.3 overlaps by 0.3 and ends at 9.0.
    wall({10.5f, 0.0f, 0.0f}, {2.0f, 40.0f}, {-1.0f, 0.0f, 0.0f});
    // The corners lie at ±1. A mover at (-1.2, 1.2) is 0.2 off on both axes, 0.2828 from the
    // corner, and so overlaps by 0.5 - 0.2828 = 0.2172.
    wall({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f}, {0.0f, 0.0f, 1.0f});
    for (const Case& c : cases) {
        // The arguments after the position are radius, speed, heading and mass.
        ElementEntity* e = world.swimmer(c.position, 0.5f, 2.0f, c.heading, 2.0f);
        if (c.flying) {
            e->isInWater(false);
            e->isInFlight(true);
        }
        step();
        EXPECT_NEAR(e->velocity().Value, 2.0f, 1e-4f) << c.name;
        EXPECT_NEAR(e->movementDirection().Value.x, c.expectedHeading.x, 1e-4f) << c.name;
        EXPECT_NEAR(e->movementDirection().Value.y, c.expectedHeading.y, 1e-4f) << c.name;
        ASSERT_TRUE(e->hasForce()) << c.name;
        // The factor 10 is RepelForce 5 times mass 2; on a diagonal each component is then about
        // 7.07.
        EXPECT_NEAR(e->force().Value.x, c.expectedForceDirection.x * 10.0f, 1e-3f) << c.name;
        EXPECT_NEAR(e->force().Value.y, c.expectedForceDirection.y * 10.0f, 1e-3f) << c.name;
        EXPECT_NEAR(e->position().Value.x, c.expectedPosition.x, 1e-4f) << c.name;
        EXPECT_NEAR(e->position().Value.y, c.expectedPosition.y, 1e-4f) << c.name;
        EXPECT_NEAR(e->position().Value.z, c.expectedPosition.z, 1e-4f) << c.name;
        // Removed before the next case, so that each step has a single mover to deal with.
        e->destroy();
    }
}

TEST_F(WallCollisionTest, TwoWallsInOneTickBounceFromTheSameSpeedAndForcesAddUp) {
    wall({10.5f, 0.0f, 0.0f}, {2.0f, 40.0f}, {-1.0f, 0.0f, 0.0f});
    wall({0.0f, 0.0f, 10.5f}, {40.0f, 2.0f}, {0.0f, 0.0f, -1.0f});
    // It overlaps both walls by 0.3, one on x and one on z. Each wall reverses its own axis, which
    // turns the diagonal heading right round without changing the speed.
    ElementEntity* e = world.swimmer({9.3f, 0.0f, 9.3f}, 0.5f, 2.0f, {kDiag, kDiag}, 1.0f);
    e->AddForce({1.0f, 0.0f});
    step();
    EXPECT_NEAR(e->velocity().Value, 2.0f, 1e-4f);
    EXPECT_NEAR(e->movementDirection().Value.x, -kDiag, 1e-4f);
    EXPECT_NEAR(e->movementDirection().Value.y, -kDiag, 1e-4f);
    // With mass 1 each wall pushes with 5, so x ends at 1 - 5 = -4.
    EXPECT_NEAR(e->force().Value.x, 1.0f - 5.0f, 1e-4f) << "existing force is kept";
    EXPECT_NEAR(e->force().Value.y, -5.0f, 1e-4f);
    EXPECT_NEAR(e->position().Value.x, 9.0f, 1e-4f);
    EXPECT_NEAR(e->position().Value.z, 9.0f, 1e-4f);
}

TEST_F(WallCollisionTest, TheBoatIsOnlyPushedOutAndNothingHappensWithoutATick) {
    wall({10.5f, 0.0f, 0.0f}, {2.0f, 40.0f}, {-1.0f, 0.0f, 0.0f});
    ElementEntity* boat = world.element();
    boat->AddPlayerMarker("Player");
    boat->AddCollisionRadius(1.0f);
    // With radius 1 the boat reaches x = 10, 0.5 into the wall, so it must end at 8.5. The height
    // of 0.3 shows that the correction also resets y to 0.
    boat->AddPosition({9.0f, 0.3f, 4.0f});
    boat->AddVelocity(3.0f);
    boat->AddMovementDirection({1.0f, 0.0f});
    ElementEntity* far = world.swimmer({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f);
    ElementEntity* grazing = world.swimmer({9.0f, 0.0f, -5.0f}, 0.5f, 2.0f); // exactly touching

    // The boat already overlaps the wall here, so an unchanged position shows that the missing
    // tick held the system back.
    system.execute();
    EXPECT_FLOAT_EQ(boat->position().Value.x, 9.0f) << "no tick, no step";

    step();
    EXPECT_NEAR(boat->position().Value.x, 8.5f, 1e-5f);
    EXPECT_FLOAT_EQ(boat->position().Value.y, 0.0f) << "put back on the water";
    EXPECT_FLOAT_EQ(boat->velocity().Value, 3.0f);
    EXPECT_FLOAT_EQ(boat->movementDirection().Value.x, 1.0f) << "the boat does not bounce";
    EXPECT_FALSE(boat->hasForce());
    EXPECT_FALSE(far->hasForce());
    EXPECT_FLOAT_EQ(far->movementDirection().Value.x, 1.0f);
    EXPECT_FLOAT_EQ(grazing->movementDirection().Value.x, -1.0f) << "touching counts as colliding";
}

TEST_F(WallCollisionTest, AWallWithoutNormalNeitherPushesNorCorrects) {
    // The swimmer overlaps this wall by 0.3 just as in the head-on case, but a zero normal gives
    // no direction to reflect, push or correct along.
    wall({10.5f, 0.0f, 0.0f}, {2.0f, 40.0f}, {0.0f, 0.0f, 0.0f});
    ElementEntity* e = world.swimmer({9.3f, 0.0f, 0.0f}, 0.5f, 2.0f, {1.0f, 0.0f});
    step();
    EXPECT_FLOAT_EQ(e->velocity().Value, 2.0f);
    EXPECT_FLOAT_EQ(e->movementDirection().Value.x, 1.0f);
    EXPECT_FLOAT_EQ(e->force().Value.x, 0.0f);
    EXPECT_FLOAT_EQ(e->position().Value.x, 9.3f);
}

// The four walls enclose the water from -20 to 20 on both axes, with outer faces at ±21. A mover
// at 21.4 with radius 0.5 therefore touches from outside, and must bounce although it is not
// within the box.
TEST_F(WallCollisionTest, MoversBeyondTheWallsMeetOnlyWhatTheyReach) {
    wall({-20.5f, 0.0f, 0.0f}, {1.0f, 42.0f}, {1.0f, 0.0f, 0.0f});
    wall({20.5f, 0.0f, 0.0f}, {1.0f, 42.0f}, {-1.0f, 0.0f, 0.0f});
    wall({0.0f, 0.0f, -20.5f}, {42.0f, 1.0f}, {0.0f, 0.0f, 1.0f});
    wall({0.0f, 0.0f, 20.5f}, {42.0f, 1.0f}, {0.0f, 0.0f, -1.0f});
    struct Case {
        const char* name;
        Vector3 position;
        bool bounces;
    };
    // Comparisons with NaN are false, so a mover without a real position must match no wall, and
    // the huge coordinates must not wrap round to a wall either.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"just outside the right wall, touching it", {21.4f, 0.0f, 0.0f}, true},
        {"just outside the bottom wall, touching it", {0.0f, 0.0f, -21.4f}, true},
        {"far beyond the right wall", {500.0f, 0.0f, 0.0f}, false},
        {"far beyond the top left corner", {-500.0f, 0.0f, 500.0f}, false},
        {"far beyond the bottom right corner", {1e30f, 0.0f, -1e30f}, false},
        {"at no real place", {nan, 0.0f, nan}, false},
    };
    std::vector<ElementEntity*> movers;
    // Both heading components are non-zero, so a reflection on either axis shows up in the
    // comparison below. Movers are added in the order of the cases, which lets one index serve
    // both.
    for (const Case& c : cases)
        movers.push_back(world.swimmer(c.position, 0.5f, 2.0f, {0.6f, 0.8f}, 1.0f));
    step();
    for (std::size_t i = 0; i < movers.size(); ++i)
        EXPECT_EQ(movers[i]->movementDirection().Value != Vector2(0.6f, 0.8f), cases[i].bounces) << cases[i].name;
}

} // namespace

// Two steps with a change in between: walls or mover sizes remembered from the first step would
// make the second one miss both contacts.
TEST_F(WallCollisionTest, WallsAreMetWhereTheyAreNowAndByMoversOfAnySize) {
    // A box of walls: most of its water is far from every wall.
    wall({-20.5f, 0.0f, 0.0f}, {1.0f, 42.0f}, {1.0f, 0.0f, 0.0f});
    wall({20.5f, 0.0f, 0.0f}, {1.0f, 42.0f}, {-1.0f, 0.0f, 0.0f});
    wall({0.0f, 0.0f, -20.5f}, {42.0f, 1.0f}, {0.0f, 0.0f, 1.0f});
    ElementEntity* top = wall({0.0f, 0.0f, 20.5f}, {42.0f, 1.0f}, {0.0f, 0.0f, -1.0f});
    // It reaches z = 15.5 while the top wall's face is at 20, so the first step leaves its heading
    // alone.
    ElementEntity* small = world.swimmer({0.0f, 0.0f, 15.0f}, 0.5f, 2.0f, {0.0f, 1.0f}, 1.0f);
    step();
    EXPECT_NEAR(small->movementDirection().Value.y, 1.0f, 1e-6f) << "far from every wall";

    // The top wall comes down to touch the small swimmer, and a swimmer far larger than any before reaches the
    // right wall from the middle of the water.
    top->ReplacePosition({0.0f, 0.0f, 16.0f});
    // Radius 6 from x = 15 reaches 21, which is 1 past the right wall's face at 20, hence the
    // corrected x of 14.
    ElementEntity* large = world.swimmer({15.0f, 0.0f, 0.0f}, 6.0f, 2.0f, {1.0f, 0.0f}, 1.0f);
    step();
    EXPECT_NEAR(small->movementDirection().Value.y, -1.0f, 1e-4f);
    EXPECT_NEAR(large->movementDirection().Value.x, -1.0f, 1e-4f);
    EXPECT_NEAR(large->position().Value.x, 14.0f, 1e-4f) << "moved out of the wall";
}
