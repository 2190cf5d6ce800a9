/*
 * Checks how PositionCorrelationSystem pushes overlapping bodies apart and mirrors their motion.
 * Small scenes with hand-computed results come first, then a random crowd that is run twice and
 * must give identical positions. The last tests hold the system against plainPasses, a direct
 * version of the same algorithm that works on copies of the bodies. Both sides start a tick from
 * equal values and are compared without tolerance, so a change to the order of pairs or to the
 * arithmetic on one side alone can make them fail.
 */
#include "game/core/ecs/systems/physics/position_correlation_system.h"

#include "core/ecs/systems/behaviour/behaviour_test_world.h"
#include "game/core/ecs/systems/physics/spatial_hash.h"
#include "game/core/util/game_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

struct PositionCorrelationTest : ::testing::Test {
    // Must stay declared before the system, which is constructed from world.lazy; members are
    // initialised in declaration order.
    systest::TestWorld world;
    PositionCorrelationSystem system{*world.lazy};

    void SetUp() override { world.makeLevel(); }
    void step() {
        world.tick();
        system.execute();
    }
    // Both flags have to change. Two bodies interact when both swim or both fly, so a flyer still
    // marked as in the water would go on colliding with swimmers.
    static void fly(ElementEntity* e) {
        e->isInWater(false);
        e->isInFlight(true);
    }
};

TEST_F(PositionCorrelationTest, SeparatesOverlapsAndReflectsBothWithALoss) {
    ElementEntity* a = world.swimmer({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f, {1.0f, 0.0f});
    ElementEntity* b = world.swimmer({0.8f, 0.0f, 0.0f}, 0.5f, 1.0f, {0.0f, 1.0f});
    // The radii add up to 1.0 at a distance of 0.8, so the overlap of 0.2 is shared as 0.1 each.
    // Each speed is multiplied by 0.8, also that of b, whose heading is at right angles to the
    // contact normal and so is not turned.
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
    // For the flyers the overlap is 1.0 - 0.6 = 0.4, so a moves 0.2 along z. On the same spot the
    // overlap is the full 1.0 and no direction exists, so X is used and a goes from 3 to 2.5.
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
        // Both bodies go before the next case, or they would overlap with its bodies.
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
    // The swimmer overlaps both neighbours by 0.8, so an exactly unchanged position shows that
    // neither pair was handled.
    EXPECT_EQ(swimmer->position().Value, (Vector3{0.0f, 0.0f, 0.0f})) << "walls and the boat are not separated here";

    // At distance 0.5 the overlap with the swimmer is 0.5, a quarter unit for each. The new body
    // also overlaps the wall, but ending on 0.75 shows that the wall does not push it.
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
    // Builds a new world with the same seed on each call, so two runs share no state. It stores
    // the final positions in out and returns the deepest overlap left.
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
        // Starting at 0 leaves out separated pairs, whose overlap is negative.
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
    // Exact equality on purpose: the same scene has to repeat the same operations in the same
    // order, not just come close.
    EXPECT_EQ(first, second);
}

// The passes in their plainest form: every pass pairs the bodies whose cells meet (in group order), reads and
// replaces the components directly, and runs until a pass changes nothing. The system skips work (pairs that
// cannot have changed, candidate lists that are still valid, replacements between passes) and must end on the
// very same numbers.
struct PlainBody {
    // The passes never write through this pointer. They change only the copies below, so the
    // entities still hold the tick's starting values when the system runs.
    ElementEntity* e;
    Vector3 position;
    float radius;
    // False for a body without a heading: it is still pushed, but its speed is neither mirrored
    // nor reduced.
    bool hasMotion;
    float speed;
    Vector2 heading;
    bool swims, flies;
};

// The order of the vector is part of the result. Each pair is resolved at once and later pairs see
// the moved bodies, so the bodies must stand in the order in which the system meets them.
void plainPasses(std::vector<PlainBody>& bodies) {
    float maxRadius = 0.0f;
    for (const PlainBody& b : bodies)
        maxRadius = std::max(maxRadius, b.radius);
    // Used only to turn positions into cell ranges; no body is inserted. A cell is as wide as the
    // largest body's diameter.
    SpatialHash cells;
    cells.clear(2.0f * maxRadius);
    for (int pass = 0; pass < PositionCorrelationSystem::kMaxPasses; ++pass) {
        // Ranges are taken once per pass, before anything moves. A body shoved into new cells
        // during the pass is paired by its old cells until the next one; computing them inside the
        // loop would change which pairs are handled and so the final numbers.
        std::vector<SpatialHash::CellRange> ranges;
        for (const PlainBody& b : bodies)
            ranges.push_back(cells.cellRange(b.position.x, b.position.z, b.radius));
        bool changed = false;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            for (std::size_t j = i + 1; j < bodies.size(); ++j) {
                const auto& ri = ranges[i];
                const auto& rj = ranges[j];
                // The bounds are inclusive: ranges 0..1 and 1..2 share cell 1 and are still
                // compared.
                if (ri.x0 > rj.x1 || rj.x0 > ri.x1 || ri.z0 > rj.z1 || rj.z0 > ri.z1)
                    continue;
                PlainBody& a = bodies[i];
                PlainBody& b = bodies[j];
                if (!((a.swims && b.swims) || (a.flies && b.flies)))
                    continue;
                // Height counts in the distance, but the push below changes only x and z, so a
                // body keeps its height.
                const Vector3 offset = b.position - a.position;
                const float dist = offset.magnitude();
                const float radii = a.radius + b.radius;
                // Strictly less: bodies that just touch are left alone, so a separated pair does
                // not lose speed again.
                if (!(dist < radii))
                    continue;
                Vector3 n;
                // Coinciding centres give no direction and would mean dividing by zero, so X
                // stands in for the normal.
                if (dist > 0.00001f)
                    n = offset / dist;
                else if (dist == 0.0f)
                    n = {1.0f, 0.0f, 0.0f};
                // Each body takes half of the overlap, whatever its radius or speed.
                const float push = (radii - dist) * 0.5f;
                a.position = {a.position.x - push * n.x, a.position.y, a.position.z - push * n.z};
                b.position = {b.position.x + push * n.x, b.position.y, b.position.z + push * n.z};
                for (PlainBody* body : {&a, &b}) {
                    if (!body->hasMotion)
                        continue;
                    const Vector3 u{body->heading.x * body->speed, 0.0f, body->heading.y * body->speed};
                    // Reflects the velocity at the normal and keeps 80 percent. With u = (2, 0, 0)
                    // and n = (1, 0, 0) this is (2 - 4) × 0.8 = -1.6: speed 1.6, heading reversed.
                    // A body in two overlaps during one pass pays twice and keeps 0.64 of its
                    // speed.
                    const Vector3 mirrored = (u - n * (2.0f * Vector3::dot(u, n))) * 0.8f;
                    body->speed = mirrored.magnitude();
                    body->heading = mirrored.xz().normalized();
                }
                changed = true;
            }
        }
        // A pass without a change means that the next would find the same, so stopping is exact. A
        // crowd that never settles is cut off at kMaxPasses and may keep some overlap until the
        // next tick.
        if (!changed)
            break;
    }
}

struct Crowd {
    const char* name;
    int bodies;
    float halfWidth, halfDepth; // of the box they start in, along x and z
    // With a drift of 0.05 a body of speed 2 moves 0.1 before each tick.
    float drift;     // per tick, as a share of their speed
};

void PrintTo(const Crowd& c, std::ostream* os) {
    *os << c.name << ": " << c.bodies << " bodies in " << 2 * c.halfWidth << " x " << 2 * c.halfDepth << ", drift "
        << c.drift;
}

class PlainPassesTest : public ::testing::TestWithParam<Crowd> {};

TEST_P(PlainPassesTest, EndsOnTheSameNumbers) {
    const Crowd crowd = GetParam();
    systest::TestWorld world;
    world.makeLevel();
    PositionCorrelationSystem system(*world.lazy);
    GameRandom random(5);
    std::vector<PlainBody> plain;
    // A packed crowd of swimmers and flyers, some without motion to mirror, some at the very same spot.
    for (int i = 0; i < crowd.bodies; ++i) {
        const Vector3 p{random.Range(-crowd.halfWidth, crowd.halfWidth), 0.0f,
                        random.Range(-crowd.halfDepth, crowd.halfDepth)};
        const float radius = random.Range(0.2f, 0.7f);
        // Every 17th body after the first takes the position of the one before it, which produces
        // the distance of exactly 0 that random positions would hardly ever give.
        ElementEntity* e = world.swimmer(i % 17 == 0 && i > 0 ? plain.back().position : p, radius,
                                         random.Range(0.0f, 3.0f),
                                         Vector2{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)}.normalized());
        if (i % 5 == 0) {
            e->isInWater(false);
            e->isInFlight(true);
        }
        // Removes the heading but not the velocity, so the speed of such a body is still compared
        // and has to stay unchanged.
        if (i % 7 == 0)
            e->RemoveMovementDirection();
        // Copied only after the flags and components above are settled; taken earlier, the copy
        // would describe a different body than the system sees.
        plain.push_back({e, e->position().Value, radius, e->hasMovementDirection(), e->velocity().Value,
                         e->hasMovementDirection() ? e->movementDirection().Value : Vector2{}, e->isInWater(),
                         e->isInFlight()});
    }
    for (int t = 0; t < 40; ++t) {
        // Everyone drifts between ticks, so new overlaps keep coming.
        for (PlainBody& b : plain) {
            // The drifted position goes to the copy and the entity alike, so both sides start the
            // tick from the same place. Bodies without a heading have a zero vector here and do
            // not drift.
            b.position += Vector3{b.heading.x, 0.0f, b.heading.y} * (b.speed * crowd.drift);
            b.e->ReplacePosition(b.position);
        }
        plainPasses(plain);
        world.tick();
        system.execute();
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const PlainBody& b = plain[i];
            // ASSERT stops at the first difference, since later ticks build on these values and
            // would only repeat it.
            ASSERT_EQ(b.e->position().Value, b.position) << "body " << i << " at tick " << t;
            ASSERT_EQ(b.e->velocity().Value, b.speed) << "body " << i << " at tick " << t;
            if (b.hasMotion) {
                ASSERT_EQ(b.e->movementDirection().Value, b.heading) << "body " << i << " at tick " << t;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, PlainPassesTest,
                         ::testing::Values(Crowd{"many_packed", 90, 5.0f, 5.0f, 0.05f},
                                           Crowd{"few_packed", 40, 3.5f, 3.5f, 0.05f},
                                           Crowd{"few_loose_and_quick", 24, 4.0f, 4.0f, 0.3f},
                                           Crowd{"few_crammed", 48, 1.5f, 1.5f, 0.05f}),
                         [](const ::testing::TestParamInfo<Crowd>& info) { return std::string(info.param.name); });

// A row of ten overlapping swimmers, in which one pass shoves a body along the row past where its neighbours'
// candidates were listed.
TEST(PositionCorrelationCrowd, ARowShovedWithinOnePassEndsOnTheNumbersOfThePlainPasses) {
    systest::TestWorld world;
    world.makeLevel();
    PositionCorrelationSystem system(*world.lazy);
    // The fixed seed selects the row described above. Another seed, or more or fewer draws per
    // body, gives a different row that may not contain such a shove.
    GameRandom random(118);
    std::vector<PlainBody> plain;
    for (int i = 0; i < 10; ++i) {
        const Vector3 p{random.Range(-1.3f, 1.3f), 0.0f, random.Range(-0.39f, 0.39f)};
        const float radius = random.Range(0.2f, 0.7f);
        // The copy is written out by hand, so radius, speed 1 and heading +X must match the
        // arguments given to swimmer.
        plain.push_back({world.swimmer(p, radius, 1.0f, {1.0f, 0.0f}), p, radius, true, 1.0f, {1.0f, 0.0f}, true,
                         false});
    }
    plainPasses(plain);
    world.tick();
    system.execute();
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].e->position().Value, plain[i].position) << "body " << i;
        EXPECT_EQ(plain[i].e->movementDirection().Value, plain[i].heading) << "body " << i;
    }
}

} // namespace
