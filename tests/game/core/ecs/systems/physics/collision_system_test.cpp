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

using ExpectedImpulse = std::tuple<std::int64_t, std::int64_t, float, float>;

/// What a plain double loop over the group makes of the touching pairs, in order.
std::vector<ExpectedImpulse> everyPairsImpulses(const std::vector<ElementEntity*>& members) {
    std::vector<ExpectedImpulse> expected;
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
    return expected;
}

void expectSameImpulses(const std::vector<Impulse>& made, const std::vector<ExpectedImpulse>& expected, int tick) {
    ASSERT_EQ(made.size(), expected.size()) << "tick " << tick;
    for (std::size_t k = 0; k < made.size(); ++k) {
        EXPECT_EQ(made[k].sender, std::get<0>(expected[k])) << "tick " << tick << ", impulse " << k;
        EXPECT_EQ(made[k].receiver, std::get<1>(expected[k])) << "tick " << tick << ", impulse " << k;
        EXPECT_FLOAT_EQ(made[k].value.x, std::get<2>(expected[k])) << "tick " << tick << ", impulse " << k;
        EXPECT_FLOAT_EQ(made[k].value.z, std::get<3>(expected[k])) << "tick " << tick << ", impulse " << k;
    }
}

std::vector<ElementEntity*> collisionGroupMembers(systest::TestWorld& world) {
    using L = ElementComponentsLookup;
    return world.contexts.element
        ->getGroup(ElementMatcher::AllOf({L::Position, L::Velocity, L::CollisionRadius, L::Collisiable, L::Mass}))
        .getEntities();
}

struct Crowd {
    const char* name;
    int bodies;
    float halfExtent; // of the square they are scattered over
};

void PrintTo(const Crowd& c, std::ostream* os) {
    *os << c.name << ": " << c.bodies << " bodies, half extent " << c.halfExtent;
}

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
    const auto members = collisionGroupMembers(world);
    // Ticks with the bodies shuffled about in between, by a lot and by a little: the broad phase may keep what it
    // found last tick.
    const float shuffles[] = {0.0f, 1.5f, 0.05f, 0.05f, 0.3f};
    for (int tick = 0; tick < 5; ++tick) {
        if (tick > 0) {
            impulses.cleanup();
            const float s = shuffles[tick];
            for (ElementEntity* e : bodies)
                e->ReplacePosition(e->position().Value + Vector3{random.Range(-s, s), 0.0f, random.Range(-s, s)});
        }
        const auto expected = everyPairsImpulses(members);
        ASSERT_GT(expected.size(), static_cast<std::size_t>(GetParam().bodies) / 4) << "the crowd must touch";
        expectSameImpulses(collide(), expected, tick);
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, CollisionCrowdTest,
                         ::testing::Values(Crowd{"FewBodies", 30, 3.5f}, Crowd{"ManyBodies", 150, 8.0f}),
                         [](const ::testing::TestParamInfo<Crowd>& info) { return std::string(info.param.name); });

struct Approach {
    const char* name;
    Vector3 start; // of the newcomer, far from the others
    Vector3 step;  // how far it moves each tick
    float radius, growth; // its radius, and how much it grows each tick
};

void PrintTo(const Approach& a, std::ostream* os) {
    *os << a.name << ": radius " << a.radius << " growing " << a.growth << " a tick, from (" << a.start.x << ", "
        << a.start.z << ") by (" << a.step.x << ", " << a.step.z << ") a tick";
}

struct CollisionApproachTest : CollisionTest, ::testing::WithParamInterface<Approach> {};

// What the broad phase found in earlier ticks must not hide a pair that comes to touch later: a body that creeps
// up on the others in steps too small to notice one by one, or that grows until it reaches them, is met on the
// tick it first touches, as a plain double loop over the group would meet it.
TEST_P(CollisionApproachTest, ABodyThatComesCloseTickByTickIsMetWhenItTouches) {
    const Approach& approach = GetParam();
    world.swimmer({0.0f, 0.0f, 0.0f}, 0.5f, 1.0f);
    world.swimmer({0.0f, 0.0f, 1.2f}, 0.5f, 2.0f);
    world.swimmer({-30.0f, 0.0f, -30.0f}, 1.0f); // the largest, far away
    ElementEntity* newcomer = world.swimmer(approach.start, approach.radius, 3.0f);
    const auto members = collisionGroupMembers(world);
    bool touched = false;
    for (int tick = 0; tick < 60; ++tick) {
        if (tick > 0) {
            impulses.cleanup();
            newcomer->ReplacePosition(newcomer->position().Value + approach.step);
            newcomer->ReplaceCollisionRadius(newcomer->collisionRadius().Value + approach.growth);
        }
        const auto expected = everyPairsImpulses(members);
        touched = touched || expected.size() > 2;
        expectSameImpulses(collide(), expected, tick);
    }
    EXPECT_TRUE(touched) << "the newcomer must reach the others";
}

INSTANTIATE_TEST_SUITE_P(
    Approaches, CollisionApproachTest,
    ::testing::Values(Approach{"CreepingAlongX", {4.0f, 0.0f, 0.5f}, {-0.1f, 0.0f, 0.0f}, 0.5f, 0.0f},
                      Approach{"CreepingAlongZ", {0.3f, 0.0f, 5.0f}, {0.0f, 0.0f, -0.1f}, 0.5f, 0.0f},
                      Approach{"CreepingAcross", {3.5f, 0.0f, 3.5f}, {-0.07f, 0.0f, -0.07f}, 0.4f, 0.0f},
                      Approach{"Growing", {2.9f, 0.0f, 0.0f}, {}, 0.1f, 0.05f}),
    [](const ::testing::TestParamInfo<Approach>& info) { return std::string(info.param.name); });

} // namespace
