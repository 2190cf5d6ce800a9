#include "game/core/ecs/systems/physics/collision_system.h"

#include "core/ecs/systems/behaviour/behaviour_test_world.h"
#include "game/core/ecs/systems/behaviour/after_negative_reload_score_system.h"
#include "game/core/ecs/systems/behaviour/impulse_collision_behaviour_system.h"
#include "game/core/util/game_random.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

struct Impulse {
    std::int64_t sender, receiver;
    Vector3 value;
};

struct CollisionTest : ::testing::Test {
    systest::TestWorld world;
    CollisionSystem collisions{*world.lazy};
    ImpulseCollisionBehaviourSystem impulses{*world.lazy};
    AfterNegativeReloadScoreSystem reloads{*world.lazy};
    engine::ecs::Group<GameEntity>& impulseGroup = world.contexts.game->getGroup(GameMatcher::CollisionImpulse());

    void SetUp() override {
        world.bindFactory();
        world.construct(collisions);
        world.makeLevel();
        collisions.execute(); // the level's creation counts as a tick: start from a quiet frame
        reloads.execute();
    }
    /// One tick of the collision step only (impulse entities stay for inspection).
    std::vector<Impulse> collide() {
        world.tick();
        collisions.execute();
        std::vector<Impulse> out;
        for (GameEntity* e : impulseGroup)
            out.push_back(
                {e->senderIndexElement().Value, e->receiverIndexElement().Value, e->collisionImpulse().Value});
        return out;
    }
    /// A whole frame of the systems involved, in list order, with cleanup.
    void frame() {
        world.tick();
        collisions.execute();
        impulses.execute();
        reloads.execute();
        impulses.cleanup();
    }
};

TEST_F(CollisionTest, ASlowerBodyHitByAFasterOneMakesOneImpulseEach) {
    ElementEntity* a = world.swimmer({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f, {1.0f, 0.0f});
    ElementEntity* b = world.swimmer({0.8f, 0.0f, 0.0f}, 0.5f, 3.0f, {-1.0f, 0.0f});
    const auto made = collide();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].sender, b->index().Value);
    EXPECT_EQ(made[0].receiver, a->index().Value);
    EXPECT_NEAR(made[0].value.x, 0.9f, 1e-5f) << "j = 1.8 × 1 / 2, along n towards b";
    EXPECT_EQ(made[1].sender, a->index().Value);
    EXPECT_EQ(made[1].receiver, b->index().Value);
    EXPECT_NEAR(made[1].value.x, -0.9f, 1e-5f);
    impulses.cleanup();
    EXPECT_TRUE(impulseGroup.empty());

    b->ReplaceVelocity(1.0f); // now a is the faster one
    a->ReplaceVelocity(3.0f);
    EXPECT_TRUE(collide().empty()) << "a faster first body makes nothing";
}

TEST_F(CollisionTest, WhoTouches) {
    struct Case {
        const char* name;
        Vector3 a, b;
        bool flyA, flyB;
        std::size_t impulses;
    };
    const std::vector<Case> cases = {
        {"radius 0.5 at distance exactly 1.0", {0, 0, 0}, {1, 0, 0}, false, false, 2},
        {"just apart", {0, 0, 0}, {1.001f, 0, 0}, false, false, 0},
        {"apart in height counts (three axes)", {0, 0, 0}, {0.5f, 1.0f, 0}, false, false, 0},
        {"a swimmer and a flyer never", {0, 0, 0}, {0.2f, 0, 0}, false, true, 0},
        {"two flyers do", {0, 2, 0}, {0, 2, 0.5f}, true, true, 2},
    };
    for (const Case& c : cases) {
        ElementEntity* a = world.swimmer(c.a, 0.5f, 1.0f);
        ElementEntity* b = world.swimmer(c.b, 0.5f, 1.0f);
        for (auto [e, flies] : {std::pair{a, c.flyA}, std::pair{b, c.flyB}}) {
            if (!flies)
                continue;
            e->isInWater(false);
            e->isInFlight(true);
        }
        EXPECT_EQ(collide().size(), c.impulses) << c.name;
        impulses.cleanup();
        a->destroy();
        b->destroy();
    }
}

TEST_F(CollisionTest, TheImpulseIsAppliedOnceInTheFrameItIsMade) {
    ElementEntity* a = world.swimmer({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f, {0.0f, 1.0f});
    ElementEntity* b = world.swimmer({0.9f, 0.0f, 0.0f}, 0.5f, 3.0f, {0.0f, 1.0f});
    b->isCollisionWithAcceleration(true);
    frame();
    EXPECT_TRUE(impulseGroup.empty()) << "impulse entities live one frame";
    // a: v = (0, 2), w = (0.9, 2): heading turns, speed stays (a does not accelerate).
    EXPECT_NEAR(a->velocity().Value, 2.0f, 1e-5f);
    EXPECT_NEAR(a->movementDirection().Value.x, 0.9f / std::sqrt(0.81f + 4.0f), 1e-5f);
    // b: v = (0, 3), w = (-0.9, 3): accelerating bodies take the new length as speed.
    EXPECT_NEAR(b->velocity().Value, std::sqrt(0.81f + 9.0f), 1e-5f);
    EXPECT_NEAR(b->movementDirection().Value.x, -0.9f / std::sqrt(0.81f + 9.0f), 1e-5f);

    const Vector2 headingA = a->movementDirection().Value;
    a->ReplacePosition({-5.0f, 0.0f, 0.0f}); // no longer touching
    frame();
    EXPECT_EQ(a->movementDirection().Value, headingA) << "nothing is applied a second time";
}

TEST_F(CollisionTest, AnAcceleratingPartnerShocksOncePerReload) {
    ElementEntity* a = world.swimmer({0.0f, 0.0f, 0.0f}, 0.5f, 1.0f);
    ElementEntity* b = world.swimmer({0.9f, 0.0f, 0.0f}, 0.5f, 1.0f);
    b->isCollisionWithAcceleration(true);
    frame();
    EXPECT_TRUE(a->isShock());
    EXPECT_EQ(a->scoreReload().Value, CollisionSystem::kShockTicks - 1) << "counted down in the same tick";
    EXPECT_FALSE(b->isShock()) << "a does not accelerate, so b is not shocked";

    // Touching on for the whole reload neither restarts nor extends it.
    for (int t = 2; t < CollisionSystem::kShockTicks; ++t)
        frame();
    EXPECT_TRUE(a->isShock());
    EXPECT_EQ(a->scoreReload().Value, 1);
    a->ReplacePosition({-5.0f, 0.0f, 0.0f});
    frame();
    EXPECT_FALSE(a->isShock()) << "cleared 50 ticks after the shock";
    EXPECT_FALSE(a->hasScoreReload());
    EXPECT_FALSE(a->hasReloadCompleteAction());

    a->ReplaceScoreReload(100); // a reload of another kind also blocks shocks
    a->ReplacePosition({0.0f, 0.0f, 0.0f});
    frame();
    EXPECT_FALSE(a->isShock());
}

struct Crowd {
    const char* name;
    int bodies;
    float halfExtent; // of the square they are scattered over
};

struct CollisionCrowdTest : CollisionTest, ::testing::WithParamInterface<Crowd> {};

// The broad phase (a sweep for a few bodies, the hash for many) must not change what a plain double loop over
// the group would do: the same pairs, in the same order, so the same scene always plays out the same way.
TEST_P(CollisionCrowdTest, GivesTheSameImpulsesInTheSameOrderAsEveryPairWould) {
    GameRandom random(5);
    const float h = GetParam().halfExtent;
    std::vector<ElementEntity*> bodies;
    for (int i = 0; i < GetParam().bodies; ++i) {
        ElementEntity* e = world.swimmer({random.Range(-h, h), 0.0f, random.Range(-h, h)},
                                         random.Range(0.2f, 0.9f), random.Range(0.0f, 4.0f),
                                         Vector2{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)}.normalized(),
                                         random.Range(0.5f, 3.0f));
        if (i % 7 == 0) {
            e->isInWater(false);
            e->isInFlight(true);
        }
        bodies.push_back(e);
    }
    const auto members =
        world.contexts.element
            ->getGroup(ElementMatcher::AllOf({ElementComponentsLookup::Position, ElementComponentsLookup::Velocity,
                                              ElementComponentsLookup::CollisionRadius,
                                              ElementComponentsLookup::Collisiable, ElementComponentsLookup::Mass}))
            .getEntities();
    // Two ticks, the bodies shuffled about in between: the broad phase may keep what it found last tick.
    for (int tick = 0; tick < 2; ++tick) {
        if (tick > 0) {
            impulses.cleanup();
            for (ElementEntity* e : bodies)
                e->ReplacePosition(e->position().Value + Vector3{random.Range(-1.5f, 1.5f), 0.0f,
                                                                 random.Range(-1.5f, 1.5f)});
        }
        std::vector<std::tuple<std::int64_t, std::int64_t, float, float>> expected;
        for (std::size_t i = 0; i < members.size(); ++i) {
            for (std::size_t j = i + 1; j < members.size(); ++j) {
                ElementEntity& a = *members[i];
                ElementEntity& b = *members[j];
                if (!((a.isInWater() && b.isInWater()) || (a.isInFlight() && b.isInFlight())))
                    continue;
                const Vector3 d = b.position().Value - a.position().Value;
                const float radii = a.collisionRadius().Value + b.collisionRadius().Value;
                if (d.sqrMagnitude() > radii * radii || a.velocity().Value > b.velocity().Value)
                    continue;
                const Vector3 n = d.normalized();
                const float jImpulse = -1.8f * (a.velocity().Value - b.velocity().Value) /
                                       (1.0f / a.mass().Value + 1.0f / b.mass().Value);
                expected.emplace_back(b.index().Value, a.index().Value, n.x * jImpulse / a.mass().Value,
                                      n.z * jImpulse / a.mass().Value);
                expected.emplace_back(a.index().Value, b.index().Value, -n.x * jImpulse / b.mass().Value,
                                      -n.z * jImpulse / b.mass().Value);
            }
        }
        ASSERT_GT(expected.size(), static_cast<std::size_t>(GetParam().bodies) / 4) << "the crowd must touch";
        const auto made = collide();
        ASSERT_EQ(made.size(), expected.size()) << "tick " << tick;
        for (std::size_t k = 0; k < made.size(); ++k) {
            EXPECT_EQ(made[k].sender, std::get<0>(expected[k])) << k;
            EXPECT_EQ(made[k].receiver, std::get<1>(expected[k])) << k;
            EXPECT_FLOAT_EQ(made[k].value.x, std::get<2>(expected[k])) << k;
            EXPECT_FLOAT_EQ(made[k].value.z, std::get<3>(expected[k])) << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, CollisionCrowdTest,
                         ::testing::Values(Crowd{"FewBodies", 30, 3.5f}, Crowd{"ManyBodies", 150, 8.0f}),
                         [](const ::testing::TestParamInfo<Crowd>& info) { return std::string(info.param.name); });

} // namespace
