#include "game/core/ecs/systems/physics/position_correlation_system.h"

#include "core/ecs/systems/behaviour/behaviour_test_world.h"
#include "game/core/util/game_random.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

struct PositionCorrelationTest : ::testing::Test {
    systest::TestWorld world;
    PositionCorrelationSystem system{*world.lazy};

    void SetUp() override { world.makeLevel(); }
    void step() {
        world.tick();
        system.execute();
    }
    static void fly(ElementEntity* e) {
        e->isInWater(false);
        e->isInFlight(true);
    }
};

TEST_F(PositionCorrelationTest, SeparatesOverlapsAndReflectsBothWithALoss) {
    ElementEntity* a = world.swimmer({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f, {1.0f, 0.0f});
    ElementEntity* b = world.swimmer({0.8f, 0.0f, 0.0f}, 0.5f, 1.0f, {0.0f, 1.0f});
    step();
    EXPECT_NEAR(a->position().Value.x, -0.1f, 1e-5f);
    EXPECT_NEAR(b->position().Value.x, 0.9f, 1e-5f);
    EXPECT_NEAR(a->velocity().Value, 1.6f, 1e-5f);
    EXPECT_NEAR(a->movementDirection().Value.x, -1.0f, 1e-5f) << "mirrored at the contact normal";
    EXPECT_NEAR(b->velocity().Value, 0.8f, 1e-5f);
    EXPECT_NEAR(b->movementDirection().Value.y, 1.0f, 1e-5f) << "motion along the contact plane keeps its way";
    step();
    EXPECT_NEAR(a->velocity().Value, 1.6f, 1e-5f) << "exactly touching is no longer an overlap";
}

TEST_F(PositionCorrelationTest, WhoIsSeparated) {
    struct Case {
        const char* name;
        Vector3 a, b;
        bool flyA, flyB;
        bool moved;
        Vector3 expectedA;
    };
    const std::vector<Case> cases = {
        {"radius 0.5 at distance exactly 1.0", {0, 0, 0}, {1, 0, 0}, false, false, false, {0, 0, 0}},
        {"a swimmer and a flyer", {0, 0, 0}, {0.2f, 0, 0}, false, true, false, {0, 0, 0}},
        {"two flyers at height 2 stay at height 2", {0, 2, 0}, {0, 2, 0.6f}, true, true, true, {0, 2, -0.2f}},
        {"the same spot: apart along X", {3, 0, 3}, {3, 0, 3}, false, false, true, {2.5f, 0, 3}},
    };
    for (const Case& c : cases) {
        ElementEntity* a = world.swimmer(c.a);
        ElementEntity* b = world.swimmer(c.b);
        if (c.flyA)
            fly(a);
        if (c.flyB)
            fly(b);
        step();
        EXPECT_NEAR(a->position().Value.x, c.expectedA.x, 1e-5f) << c.name;
        EXPECT_NEAR(a->position().Value.y, c.expectedA.y, 1e-5f) << c.name;
        EXPECT_NEAR(a->position().Value.z, c.expectedA.z, 1e-5f) << c.name;
        EXPECT_EQ(b->position().Value == c.b, !c.moved) << c.name;
        a->destroy();
        b->destroy();
    }
}

TEST_F(PositionCorrelationTest, ObstaclesTheBoatAndBodiesWithoutMotionComponents) {
    ElementEntity* swimmer = world.swimmer({0.0f, 0.0f, 0.0f});
    ElementEntity* wall = world.swimmer({0.2f, 0.0f, 0.0f});
    wall->isObstacle(true);
    ElementEntity* boat = world.swimmer({-0.2f, 0.0f, 0.0f});
    boat->AddPlayerMarker("Player");
    step();
    EXPECT_EQ(swimmer->position().Value, (Vector3{0.0f, 0.0f, 0.0f})) << "walls and the boat are not separated here";

    ElementEntity* bare = world.element(); // collides but has no speed to reflect
    bare->AddPosition({0.5f, 0.0f, 0.0f});
    bare->AddCollisionRadius(0.5f);
    bare->isCollisiable(true);
    bare->isInWater(true);
    step();
    EXPECT_NEAR(swimmer->position().Value.x, -0.25f, 1e-5f);
    EXPECT_NEAR(bare->position().Value.x, 0.75f, 1e-5f);
}

// A crowd of overlapping bodies: every pass builds on the last, the result has no overlap left, and the same
// scene always gives the same positions.
TEST(PositionCorrelationCrowd, ResolvesACrowdTheSameWayEveryRun) {
    auto run = [](std::vector<Vector3>& out) {
        systest::TestWorld world;
        world.makeLevel();
        PositionCorrelationSystem system(*world.lazy);
        GameRandom random(11);
        std::vector<ElementEntity*> crowd;
        for (int i = 0; i < 60; ++i) {
            const Vector3 p{random.Range(-6.0f, 6.0f), 0.0f, random.Range(-6.0f, 6.0f)};
            crowd.push_back(world.swimmer(p, random.Range(0.3f, 0.6f), random.Range(0.0f, 3.0f),
                                          Vector2{random.Range(-1.0f, 1.0f), 1.0f}.normalized()));
        }
        for (int t = 0; t < 30; ++t) {
            world.tick();
            system.execute();
        }
        out.clear();
        for (ElementEntity* e : crowd)
            out.push_back(e->position().Value);
        float worst = 0.0f;
        for (std::size_t i = 0; i < crowd.size(); ++i)
            for (std::size_t j = i + 1; j < crowd.size(); ++j) {
                const float overlap = crowd[i]->collisionRadius().Value + crowd[j]->collisionRadius().Value -
                                      Vector3::distance(out[i], out[j]);
                worst = std::max(worst, overlap);
            }
        return worst;
    };
    std::vector<Vector3> first, second;
    EXPECT_LT(run(first), 0.05f) << "thirty ticks of up to ten passes leave no real overlap";
    run(second);
    EXPECT_EQ(first, second);
}

} // namespace
