/*
 * Checks the chain that speeds a level up as its elements disappear.
 * LevelProgressAccelerationSystem sets a target from the share of elements gone,
 * LevelTimeAccelerationSystem moves the current value towards it by at most 0.001 a tick, and
 * SpeedCorellationSystem multiplies the movers' velocities by that current value and the level's
 * base multiplier. The progress system is run directly after the rule queue is replaced, the
 * others through the fixture's tick. The stages meet only in components of the level entity, so a
 * test can set the input of one stage without running the one before.
 */
#include "game/core/configuration/level_configuration.h"
#include "game/core/ecs/systems/physics/level_progress_acceleration_system.h"
#include "game/core/ecs/systems/physics/level_time_acceleration_system.h"
#include "game/core/ecs/systems/physics/speed_corellation_system.h"

#include "core/ecs/systems/movement/level_tick_fixture.h"
#include "param_names.h"

#include <deque>
#include <memory>

using namespace game;

namespace {

// Only the amounts matter to these tests: their sum is the total against which the remaining
// elements are measured, 10 for {4, 6}.
std::shared_ptr<const LevelConfiguration> levelWithAmounts(std::initializer_list<int> amounts) {
    auto configuration = std::make_shared<LevelConfiguration>();
    for (int amount : amounts) {
        auto element = std::make_shared<LevelElementConfiguration>();
        element->elementConfiguration = std::make_shared<ElementConfiguration>();
        element->amount = amount;
        configuration->levelElements.push_back(element);
    }
    return configuration;
}

struct AccelerationTest : game::testing::LevelTickFixture {
    void onWater(int count) {
        for (int i = 0; i < count; ++i)
            element()->AddElementType(ElementType::Cat);
    }
    // These entities carry a needed type but are not elements on the water yet. They still count
    // as remaining, so they hold the target down just as swimmers do.
    void pending(int count) {
        for (int i = 0; i < count; ++i)
            handler->CreateGameEntity()->AddNeededElementType(ElementType::Dog);
    }
    // The replacement itself is what the progress system reacts to, so an empty queue is enough.
    // Call it before each progress.execute() that is meant to recalculate.
    void nextRule() { level->ReplaceRuleQueue({}); }
};

TEST_F(AccelerationTest, TargetIsTheShareOfTheLevelAlreadyGoneAndTheCurrentValueFollowsAtOneThousandthPerTick) {
    LevelProgressAccelerationSystem progress(lazy);
    LevelTimeAccelerationSystem time(lazy);
    level->AddLevelConfiguration(levelWithAmounts({4, 6}));
    level->AddCurrentGameSpeedAcceleration(0);
    // Three on the water and one pending are 4 of 10 remaining, so the target is 1 - 4/10 = 0.6.
    onWater(3);
    pending(1);
    nextRule();
    progress.execute();
    EXPECT_FLOAT_EQ(level->gameSpeedAcceleration().Value, 0.6f);

    // The eased value changes in place: nothing that watches it is told.
    auto watcher = contexts.game->createCollector({GameMatcher::CurrentGameSpeedAcceleration().added()});
    for (int i = 0; i < 600; ++i)
        tick({&time});
    // 600 single-precision steps of 0.001 fall 4e-6 short; the next tick is within a step and lands on it.
    EXPECT_NEAR(level->currentGameSpeedAcceleration().Value, 0.6f, 1e-5f);
    tick({&time});
    EXPECT_EQ(level->currentGameSpeedAcceleration().Value, 0.6f);
    EXPECT_EQ(watcher->count(), 0u);
    // The gap from 0.6 is 0.0005, less than one step of 0.001, so the value must stop on the
    // target and not pass it. The next target, 0.5, is further away than a step, so only 0.001 is
    // taken off: 0.5985.
    level->ReplaceGameSpeedAcceleration(0.5995f);
    tick({&time});
    EXPECT_FLOAT_EQ(level->currentGameSpeedAcceleration().Value, 0.5995f) << "within a step it lands on the target";
    level->ReplaceGameSpeedAcceleration(0.5f);
    tick({&time});
    EXPECT_FLOAT_EQ(level->currentGameSpeedAcceleration().Value, 0.5985f) << "and it follows a lower target down";
}

TEST_F(AccelerationTest, ResetAndEmptyLevelsDropBothValuesToZero) {
    LevelProgressAccelerationSystem progress(lazy);
    level->AddLevelConfiguration(levelWithAmounts({4, 6}));
    // Both values start above zero so that the zeros expected below must have been written by the
    // system.
    level->AddCurrentGameSpeedAcceleration(0.3f);
    level->AddGameSpeedAcceleration(0.4f);
    onWater(2);
    // The flag outranks the share: two of ten remaining would otherwise give 0.8, which is what
    // the next rule yields once the flag has been used up.
    level->isResetAcceleration(true);
    nextRule();
    progress.execute();
    EXPECT_EQ(level->currentGameSpeedAcceleration().Value, 0.0f);
    EXPECT_EQ(level->gameSpeedAcceleration().Value, 0.0f);
    EXPECT_FALSE(level->isResetAcceleration()) << "the first rule of a level starts from 0";

    nextRule();
    progress.execute();
    EXPECT_FLOAT_EQ(level->gameSpeedAcceleration().Value, 0.8f) << "a later rule sets a new target";

    // The share alone would give 1 - 0/10 = 1 here. A level with nothing left is a case of its own
    // and drops both values to 0 instead.
    contexts.element->destroyAllEntities(); // all saved, none pending
    level->ReplaceCurrentGameSpeedAcceleration(0.7f);
    nextRule();
    progress.execute();
    EXPECT_EQ(level->currentGameSpeedAcceleration().Value, 0.0f);
    EXPECT_EQ(level->gameSpeedAcceleration().Value, 0.0f);

    // Twelve remaining of ten would make the share 1 - 12/10 = -0.2, and the target must not go
    // below 0.
    onWater(12); // more than the level places
    nextRule();
    progress.execute();
    EXPECT_EQ(level->gameSpeedAcceleration().Value, 0.0f);
}

TEST_F(AccelerationTest, RuleChangesOnEntitiesWithoutLevelConfigurationAreIgnored) {
    LevelProgressAccelerationSystem progress(lazy);
    nextRule();
    progress.execute();
    EXPECT_FALSE(level->hasGameSpeedAcceleration());
}

// One mover's speed before the tick, the level's current acceleration, and the speed expected
// after a single tick.
struct CorrelationCase {
    float speed;
    float acceleration; // < 0: the level has no acceleration at all
    float expected;
};

void PrintTo(const CorrelationCase& c, std::ostream* os) {
    *os << "speed " << c.speed;
    if (c.acceleration < 0.0f)
        *os << " no acceleration";
    else
        *os << " acceleration " << c.acceleration;
}

// The parameter comes in through WithParamInterface because the fixture is already a gtest Test;
// TestWithParam would bring in a second Test base.
class SpeedCorellationTest : public AccelerationTest, public ::testing::WithParamInterface<CorrelationCase> {};

TEST_P(SpeedCorellationTest, ClampsBetweenMinimumAndCurrentMaximumThenAccelerates) {
    SpeedCorellationSystem system(lazy);
    level->AddBaseMaxSpeedMultiplier(2.4f);
    // An acceleration of 0 still adds the component, so "present but zero" and "absent" are
    // separate cases, and both must leave a speed of 2 alone.
    if (GetParam().acceleration >= 0)
        level->AddCurrentGameSpeedAcceleration(GetParam().acceleration);
    ElementEntity* e = element();
    e->AddElementType(ElementType::Cat);
    e->isMovable(true);
    e->AddVelocity(GetParam().speed);
    // The three limits act at different points: the minimum 1 and current maximum 3 bound the
    // speed before it is multiplied, the maximum 6 bounds the result. That is why 4.88 may exceed
    // the current maximum.
    e->AddMinimumSpeed(1);
    e->AddCurrentMaxSpeed(3);
    e->AddMaxSpeed(6);
    tick({&system});
    EXPECT_FLOAT_EQ(e->velocity().Value, GetParam().expected);
}

// The factor is 1 + acceleration × 2.4. A speed of 0.5 is first raised to 1 and then becomes 1 ×
// 2.44; multiplying first would give 1.22. A speed of 2.9 would reach 7.076 and is cut to 6.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedCorellationTest,
                         ::testing::Values(CorrelationCase{0.2f, -1, 1}, CorrelationCase{5, -1, 3},
                                           CorrelationCase{2, -1, 2}, CorrelationCase{2, 0, 2},
                                           CorrelationCase{2, 0.1f, 2.48f},
                                           CorrelationCase{2, 0.6f, 4.88f}, // 2 + 2 × 0.6 × 2.4
                                           CorrelationCase{2.9f, 0.6f, 6},  // capped by MaxSpeed
                                           CorrelationCase{0.5f, 0.6f, 2.44f}), test_names::Printed{});

TEST_F(AccelerationTest, CorrelationCompoundsAndLeavesBoostersAndStillThingsAlone) {
    SpeedCorellationSystem system(lazy);
    // The factor is 1 + 0.5 × 1 = 1.5, so two ticks take the flyer from 1 to 1.5 and then to 2.25.
    // It has neither a minimum nor a current maximum, so those limits are optional.
    level->AddBaseMaxSpeedMultiplier(1);
    level->AddCurrentGameSpeedAcceleration(0.5f);
    ElementEntity* flyer = element();
    flyer->AddElementType(ElementType::Parrot);
    flyer->isIsFlightable(true);
    flyer->AddVelocity(1);
    flyer->AddMaxSpeed(10);
    ElementEntity* booster = element(); // no ElementType
    booster->isMovable(true);
    booster->AddVelocity(1);
    ElementEntity* inSlot = element(); // neither Movable nor IsFlightable
    inSlot->AddElementType(ElementType::Cat);
    inSlot->AddVelocity(1);
    tick({&system});
    tick({&system});
    EXPECT_FLOAT_EQ(flyer->velocity().Value, 2.25f) << "applied to the speed the previous tick left";
    EXPECT_EQ(booster->velocity().Value, 1.0f);
    EXPECT_EQ(inSlot->velocity().Value, 1.0f);
}

} // namespace

namespace {

// Movers with limits of their own, among entities that are not movers (so their store slots do not follow their
// places in the group), each held by its own limits only.
TEST_F(AccelerationTest, CorrelationHoldsEachMoverToItsOwnLimits) {
    SpeedCorellationSystem system(lazy);
    // With both values at 1 the factor is exactly 2, so each expected speed is the clamped speed
    // doubled, then capped where there is a maximum.
    level->AddBaseMaxSpeedMultiplier(1);
    level->AddCurrentGameSpeedAcceleration(1);
    // One row of the table below. Rows differ in which limit components they have, not just in the
    // values.
    struct Mover {
        float speed;
        float minimum, currentMax, max; // < 0: no such component
        float expected;
    };
    // A limit taken from the wrong entity shows in the result: the first mover would end on 1
    // instead of 4 without its own minimum of 2.
    const Mover movers[] = {
        {0.5f, 2, -1, -1, 4},   // raised to its minimum, then doubled
        {9, -1, 4, 7, 7},       // cut to its current maximum, doubled and capped
        {3, 1, 5, -1, 6},       // within its limits, doubled
        {20, -1, -1, 30, 30},   // no current maximum: doubled and capped
        {0.25f, 3, 8, 5, 5},    // raised, doubled and capped
    };
    std::vector<ElementEntity*> entities;
    for (const Mover& m : movers) {
        element()->AddVelocity(99); // not a mover: no ElementType
        ElementEntity* e = element();
        e->AddElementType(ElementType::Cat);
        e->isMovable(true);
        e->AddVelocity(m.speed);
        if (m.minimum >= 0)
            e->AddMinimumSpeed(m.minimum);
        if (m.currentMax >= 0)
            e->AddCurrentMaxSpeed(m.currentMax);
        if (m.max >= 0)
            e->AddMaxSpeed(m.max);
        entities.push_back(e);
    }
    tick({&system});
    // Entities were pushed in table order, so index i names the same mover in both lists.
    for (std::size_t i = 0; i < entities.size(); ++i)
        EXPECT_FLOAT_EQ(entities[i]->velocity().Value, movers[i].expected) << "mover " << i;
}

} // namespace
