/*
 * Tests the parrot systems for take-off, landing and turning, and the system that passes a
 * pirate's attack on to its behaviour element. A parrot is two elements, the animal and its
 * behaviour partner, linked both ways by SpecialIndex; flight is marked on both, while protection
 * and waiting are marked on the partner. Timer entities end those two states, so lifetimes run
 * before the parrot systems in a frame. ParrotCrowd then runs two equal worlds side by side to
 * show that both ways of searching for neighbours decide alike.
 */
#include "game/core/ecs/systems/behaviour/generate_damage_from_element_system.h"
#include "game/core/ecs/systems/behaviour/lifetime_action_system.h"
#include "game/core/ecs/systems/behaviour/parrot_direction_change_system.h"
#include "game/core/ecs/systems/behaviour/parrot_flying_system.h"
#include "game/core/ecs/systems/behaviour/parrot_landing_system.h"
#include "game/core/ecs/systems/behaviour/pirate_trigger_attack_system.h"

#include "core/ecs/systems/behaviour/behaviour_test_world.h"
#include "game/core/configuration/parrot_configuration.h"
#include "game/core/configuration/pirate_configuration.h"
#include "game/core/util/consts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDegrees = 0.017453292f;

// Angles count from +X towards +Z: 0 gives (1, 0) and 90 gives about (0, 1), with the second part
// used as Z.
Vector2 headingAt(int degrees) {
    return {std::cos(static_cast<float>(degrees) * kDegrees), std::sin(static_cast<float>(degrees) * kDegrees)};
}

struct ParrotTest : ::testing::Test {
    systest::TestWorld world;
    std::shared_ptr<game::testing::RecordingSoundService> sound;
    LifetimeActionSystem lifetimes{*world.lazy};
    // The class names run opposite to the member names: ParrotLandingSystem makes a swimming
    // parrot take off, and ParrotFlyingSystem decides whether a flying one lands or waits to turn.
    ParrotLandingSystem takeOff{*world.lazy};
    ParrotFlyingSystem landing{*world.lazy};
    ParrotDirectionChangeSystem turning{*world.lazy};
    std::shared_ptr<ParrotConfiguration> config = std::make_shared<ParrotConfiguration>();
    ElementEntity* parrot = nullptr;  // the animal
    ElementEntity* partner = nullptr; // its behaviour element

    void SetUp() override {
        // The factory and the recorders are bound before the two systems are constructed; keep
        // that order when adding bindings.
        world.bindFactory();
        sound = world.bindRecorders().first;
        world.construct(takeOff);
        world.construct(landing);
        config->spaceToFlying = 1.0f;
        config->spaceToLanding = 1.0f;
        config->minimumFlyingTimer = 3;
        world.makeLevel();
        parrot = makeParrot({0.0f, 0.0f, 0.0f});
        partner = world.element();
        partner->isBehaviour(true);
        partner->AddParrot(config);
        partner->isIsFlightable(true);
        // Both directions of the link are set, since take-off and landing change the animal and
        // the partner together.
        partner->AddSpecialIndex(parrot->index().Value);
        parrot->AddSpecialIndex(partner->index().Value);
    }
    // Makes only the animal, with no behaviour partner. Further parrots made this way serve as
    // neighbours and never act themselves.
    ElementEntity* makeParrot(Vector3 at) {
        ElementEntity* p = world.swimmer(at, 0.5f, 0.0f, {1.0f, 0.0f});
        p->AddElementType(ElementType::Parrot);
        p->isCollectable(true);
        p->isIsFlightable(true);
        return p;
    }
    ElementEntity* dog(Vector3 at) {
        ElementEntity* d = world.swimmer(at);
        d->AddElementType(ElementType::Dog);
        return d;
    }
    // The order matters. Lifetimes run right after the tick, so protection or waiting that ends
    // now is already gone when landing and turning look. Take-off comes before landing, so a
    // parrot that has just risen meets the landing check in the same frame, and only its
    // protection keeps it up.
    void frame() {
        world.tick();
        lifetimes.execute();
        takeOff.execute();
        landing.execute();
        turning.execute();
    }
    // Sets the flying state on both elements by hand. No take-off happens, so there is neither a
    // timer nor protection, and the landing check can act at once.
    void putInFlight(Vector2 heading) {
        parrot->isInWater(false);
        parrot->isInFlight(true);
        parrot->isCollectable(false);
        parrot->ReplaceMovementDirection(heading);
        parrot->ReplacePosition({0.0f, 2.0f, 0.0f});
        partner->isInFlight(true);
    }
    std::size_t timers() { return world.contexts.game->getGroup(GameMatcher::TickLifetime()).count(); }
};

// Too close means strictly nearer than spaceToFlying, here 1.0, measured in three dimensions. The
// high swimmer is only about 0.42 away on the ground, but with its height 0.95 the distance is
// about 1.04, so the parrot stays.
TEST_F(ParrotTest, TakesOffAwayFromWhatSwimsTooClose) {
    struct Case {
        const char* name;
        Vector3 other;
        bool boat, flying;
    };
    const std::vector<Case> stayingCases = {
        {"a swimmer at exactly 1.0", {0.0f, 0.0f, 1.0f}, false, false},
        {"a swimmer high above counts its height", {0.3f, 0.95f, 0.3f}, false, false},
        {"the boat is no reason", {0.2f, 0.0f, 0.0f}, true, false},
        {"nor a flyer", {0.2f, 0.0f, 0.0f}, false, true},
    };
    for (const Case& c : stayingCases) {
        ElementEntity* other = dog(c.other);
        if (c.boat)
            other->AddPlayerMarker("Player");
        if (c.flying)
            other->isInFlight(true);
        takeOff.execute();
        EXPECT_FALSE(parrot->isInFlight()) << c.name;
        EXPECT_FALSE(partner->isInFlight()) << c.name;
        // Removed after its case, so the next one is judged by its own neighbour alone.
        other->destroy();
    }
    EXPECT_EQ(timers(), 0u);
    EXPECT_TRUE(sound->sounds.empty());

    parrot->ReplacePosition({0.0f, 0.0f, 0.0f});
    // This dog is made first and decides the heading: (0, 0) - (0.9, 0) = (-0.9, 0). The nearer
    // dog would have given (0, -0.5).
    dog({0.9f, 0.0f, 0.0f});
    dog({0.0f, 0.0f, 0.5f}); // closer, but the first one in group order decides
    takeOff.execute();
    EXPECT_TRUE(parrot->isInFlight());
    EXPECT_FALSE(parrot->isInWater());
    EXPECT_FALSE(parrot->isCollectable()) << "a flying parrot cannot be collected";
    EXPECT_TRUE(partner->isInFlight());
    EXPECT_TRUE(partner->isInvulnerability()) << "protected from landing at once";
    EXPECT_EQ(parrot->movementDirection().Value, (Vector2{-0.9f, 0.0f})) << "away from the swimmer, not scaled";
    EXPECT_EQ(sound->sounds, std::vector<std::string>{Consts::Sound::ParrotFly});
    ASSERT_EQ(timers(), 1u);
    GameEntity* timer = world.contexts.game->getGroup(GameMatcher::TickLifetime()).getSingleEntity();
    EXPECT_EQ(timer->tickLifetime().Value, config->minimumFlyingTimer);
    // The timer is addressed to the partner, which carries the protection, and not to the animal.
    EXPECT_EQ(timer->receiverIndexElement().Value, partner->index().Value);
    takeOff.execute();
    EXPECT_EQ(timers(), 1u) << "a flying parrot does not take off again";
}

// With a minimum of 3, the first frame takes off and starts the timer, the next two pass under
// protection, and the one after them ends it and lands.
TEST_F(ParrotTest, FliesAtLeastTheMinimumTimeThenLandsWhereThereIsRoom) {
    ElementEntity* scare = dog({0.5f, 0.0f, 0.0f});
    frame();
    ASSERT_TRUE(partner->isInFlight());
    // At 0.5 the dog would be inside the landing space of 1.0 and would keep the parrot in the air
    // after its protection ended.
    scare->destroy();
    for (int t = 1; t < config->minimumFlyingTimer; ++t) {
        frame();
        EXPECT_TRUE(parrot->isInFlight()) << "still protected in tick " << t;
    }
    frame(); // the protection ends in this tick's lifetime step, the landing check follows
    EXPECT_FALSE(partner->isInvulnerability());
    EXPECT_FALSE(partner->isInFlight());
    EXPECT_FALSE(parrot->isInFlight());
    EXPECT_TRUE(parrot->isInWater());
    EXPECT_TRUE(parrot->isCollectable());
    EXPECT_EQ(sound->sounds.back(), Consts::Sound::WaterLanding);
}

// The full space is 1.0, so a dog or the boat at 0.6 prevents the landing. Another parrot needs
// only 0.5, and 0.6 is enough.
TEST_F(ParrotTest, LandingNeedsRoomButOnlyHalfAsMuchFromAnotherParrot) {
    struct Case {
        const char* name;
        bool otherIsParrot, otherIsBoat;
        bool lands;
    };
    const std::vector<Case> cases = {
        {"another parrot at 0.6", true, false, true},
        {"a dog at 0.6", false, false, false},
        {"the boat at 0.6", false, true, false},
    };
    for (const Case& c : cases) {
        putInFlight({1.0f, 0.0f});
        ElementEntity* other = c.otherIsParrot ? makeParrot({0.6f, 0.0f, 0.0f}) : dog({0.6f, 0.0f, 0.0f});
        if (c.otherIsBoat) {
            // Turns the dog into a boat: no element type, not in the water, but with a player
            // marker. The landing check must still count it.
            other->RemoveElementType();
            other->isInWater(false);
            other->AddPlayerMarker("Player");
        }
        // Measured from the water under the flying parrot.
        landing.execute();
        EXPECT_EQ(!partner->isInFlight(), c.lands) << c.name;
        EXPECT_EQ(parrot->isInWater(), c.lands) << c.name;
        other->destroy();
        // A refused landing leaves the waiting mark on the partner. Mark and pending turn are both
        // dropped, so that the next case starts fresh.
        if (partner->hasPrepareForChangeDirection())
            partner->RemovePrepareForChangeDirection();
        turning.clear();
    }
}

TEST_F(ParrotTest, ACrowdedParrotWaitsThenTurnsToTheFreestHeading) {
    // The nearest dog is 1.5 from the water under the parrot, well inside this space of 3, so
    // every landing check in this test is refused.
    config->spaceToLanding = 3.0f;
    putInFlight({1.0f, 0.0f});
    // A line of swimmers across the way ahead; the open water is behind.
    for (int z = -4; z <= 4; ++z)
        dog({1.5f, 0.0f, static_cast<float>(z)});
    frame();
    ASSERT_TRUE(partner->hasPrepareForChangeDirection()) << "waiting for a new heading";
    EXPECT_EQ(timers(), 1u);
    // Waiting lasts a multiple of the minimum flying time. The frame above started the timer, so
    // the loop runs wait - 1 frames and stops just before it ends.
    const int wait = config->minimumFlyingTimer * ParrotFlyingSystem::kWaitFactor;
    for (int t = 1; t < wait; ++t)
        frame();
    EXPECT_EQ(timers(), 1u) << "no second timer while waiting";
    EXPECT_EQ(parrot->movementDirection().Value, (Vector2{1.0f, 0.0f}));

    frame(); // the wait ends: the mark is removed and the heading is chosen in the same frame
    EXPECT_TRUE(partner->isInFlight());
    const Vector2 chosen = parrot->movementDirection().Value;
    EXPECT_NEAR(chosen.magnitude(), 1.0f, 1e-5f);
    const Vector3 p{parrot->position().Value.x, 0.0f, parrot->position().Value.z}; // measured at water level
    float bestAllowed = -1.0f;
    int bestAngle = -1;
    // Repeats the choice over twelve headings, 30 degrees apart. The three from 150 to 210 point
    // back against the old heading +X and are left out, although each scores the full 6. Straight
    // ahead scores 1.5, from the dog at (1.5, 0, 0). The strict comparison keeps the first of
    // equal scores.
    for (int angle = 0; angle < 360; angle += 30) {
        const float score = turning.GetFreeSpaceScore(p, Vector3::fromXZ(headingAt(angle)), 6.0f);
        if (angle >= 150 && angle <= 210) {
            EXPECT_FLOAT_EQ(score, 6.0f) << "backwards is wide open at " << angle;
            continue;
        }
        if (score > bestAllowed) {
            bestAllowed = score;
            bestAngle = angle;
        }
    }
    // Shows that the exclusion matters: by score alone, a backward heading would have won.
    EXPECT_LT(bestAllowed, 6.0f);
    EXPECT_NEAR(chosen.x, headingAt(bestAngle).x, 1e-5f) << "turned to " << bestAngle << " degrees, not back";
    EXPECT_NEAR(chosen.y, headingAt(bestAngle).y, 1e-5f);
    EXPECT_TRUE(partner->hasPrepareForChangeDirection()) << "still crowded: waiting again";
}

TEST_F(ParrotTest, KeepsItsHeadingWhenNothingIsNear) {
    putInFlight({0.0f, 1.0f});
    // Straight ahead on the parrot's heading, but 4 away, while the landing space is only 1.
    dog({0.0f, 0.0f, 4.0f});
    // Removing the mark is what makes the turning system act, so it is added first merely to be
    // removed.
    partner->AddPrepareForChangeDirection(0);
    partner->RemovePrepareForChangeDirection();
    turning.execute();
    EXPECT_EQ(parrot->movementDirection().Value, (Vector2{0.0f, 1.0f}));
}

// The score is the distance along the ray to the nearest obstacle less than 2.0 to its side, or
// the whole distance if there is none. An obstacle at (3, 0, 1.9) scores 3, its distance along the
// ray, and not the 3.55 of the straight line.
TEST_F(ParrotTest, FreeSpaceScoreIsTheFreePathAlongTheRay) {
    struct Case {
        const char* name;
        std::vector<Vector3> obstacles;
        float expected;
    };
    const std::vector<Case> cases = {
        {"nothing: the whole distance", {}, 6.0f},
        {"straight ahead", {{3.0f, 0.0f, 0.0f}}, 3.0f},
        {"1.9 off the ray", {{3.0f, 0.0f, 1.9f}}, 3.0f},
        {"2.0 off the ray is clear", {{3.0f, 0.0f, 2.0f}}, 6.0f},
        {"behind", {{-1.0f, 0.0f, 0.0f}}, 6.0f},
        {"beyond the distance checked", {{6.5f, 0.0f, 0.0f}}, 6.0f},
        {"the nearest of several", {{5.0f, 0.0f, 0.0f}, {2.5f, 0.0f, -1.0f}, {4.0f, 0.0f, 0.5f}}, 2.5f},
    };
    parrot->isInWater(false); // the parrot itself is no obstacle here
    for (const Case& c : cases) {
        std::vector<ElementEntity*> made;
        for (const Vector3& at : c.obstacles)
            made.push_back(dog(at));
        EXPECT_FLOAT_EQ(turning.GetFreeSpaceScore({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 6.0f), c.expected) << c.name;
        for (ElementEntity* e : made)
            e->destroy();
    }
}

/// A crowded water of parrots and dogs whose parrot systems search either with their grid or by the plain walk.
struct ParrotCrowd {
    // Declared first because members are initialized in this order and each system below takes
    // *world.lazy in its initializer.
    systest::TestWorld world;
    LifetimeActionSystem lifetimes{*world.lazy};
    ParrotLandingSystem takeOff;
    ParrotFlyingSystem landing;
    ParrotDirectionChangeSystem turning;
    std::shared_ptr<ParrotConfiguration> config = std::make_shared<ParrotConfiguration>();
    std::vector<ElementEntity*> parrots, dogs;

    // Passes the same search threshold to all three parrot systems. Everything else is built
    // alike, so two crowds can differ only in how they search.
    explicit ParrotCrowd(std::size_t gridFrom)
        : takeOff(*world.lazy, gridFrom), landing(*world.lazy, gridFrom), turning(*world.lazy, gridFrom) {
        world.bindFactory();
        world.bindRecorders();
        world.construct(takeOff);
        world.construct(landing);
        config->spaceToFlying = 0.8f;
        config->spaceToLanding = 1.2f;
        config->minimumFlyingTimer = 2;
        world.makeLevel();
        std::uint32_t seed = 7;
        auto next = [&seed] { // the same small scatter in both crowds
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits of the seed divided by 2^24 give a value from 0 up to but not
            // including 1, which a float holds exactly.
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 60; ++i) {
            // Braces evaluate their parts from left to right, so x is drawn before z. Changing the
            // number or order of draws moves everything placed later.
            ElementEntity* p = world.swimmer({next() * 7.0f, 0.0f, next() * 7.0f}, 0.3f);
            p->AddElementType(ElementType::Parrot);
            p->isCollectable(true);
            ElementEntity* partner = world.element();
            partner->isBehaviour(true);
            partner->AddParrot(config);
            partner->AddSpecialIndex(p->index().Value);
            p->AddSpecialIndex(partner->index().Value);
            if (i % 2 == 0) { // half of them start in the air
                p->isInWater(false);
                p->isInFlight(true);
                partner->isInFlight(true);
            }
            parrots.push_back(p);
        }
        for (int i = 0; i < 60; ++i) {
            // Dogs sit up to 0.5 above the water, so height takes part in the distances that both
            // searches compare.
            ElementEntity* d = world.swimmer({next() * 7.0f, next() * 0.5f, next() * 7.0f}, 0.3f);
            d->AddElementType(ElementType::Dog);
            dogs.push_back(d);
        }
    }
    /// Moves everything a little (the same way in both crowds) and runs the parrot systems once.
    void frame(int t) {
        for (std::size_t i = 0; i < dogs.size(); ++i) {
            const Vector3 at = dogs[i]->position().Value;
            // The sine changes sign as t grows, so each dog sways about its start and the crowd
            // stays dense. Adding i puts the dogs out of step with each other.
            const float step = 0.15f * std::sin(static_cast<float>(t + static_cast<int>(i)));
            dogs[i]->ReplacePosition({at.x + step, at.y, at.z - step});
        }
        for (std::size_t i = 0; i < parrots.size(); ++i) {
            const Vector3 at = parrots[i]->position().Value;
            const Vector2 heading = parrots[i]->movementDirection().Value;
            // Take-off headings are not unit vectors, so flying parrots move at different speeds:
            // a heading of length 0.5 moves 0.1 per frame.
            if (parrots[i]->isInFlight())
                parrots[i]->ReplacePosition({at.x + 0.2f * heading.x, at.y, at.z + 0.2f * heading.y});
        }
        world.tick();
        lifetimes.execute();
        takeOff.execute();
        landing.execute();
        turning.execute();
    }
    /// Every parrot's state, as text, to compare.
    std::string state() {
        std::string out;
        for (ElementEntity* p : parrots) {
            const Vector2 heading = p->movementDirection().Value;
            // F is flying and W is not, followed by c if collectable. The heading is written with
            // six decimals, so smaller differences do not show; positions are left out.
            out += p->isInFlight() ? 'F' : 'W';
            out += p->isCollectable() ? 'c' : '-';
            out += std::to_string(heading.x) + "," + std::to_string(heading.y) + " ";
        }
        return out;
    }
};

TEST(ParrotCrowd, TheGridSearchDecidesEveryTakeOffLandingAndTurnAsThePlainWalkDoes) {
    // A threshold of 0 makes the systems use the grid from the first element on, while the largest
    // size_t is never reached and keeps the plain walk.
    ParrotCrowd grid(0), walk(std::numeric_limits<std::size_t>::max());
    int changes = 0;
    std::string before = walk.state();
    for (int t = 0; t < 120; ++t) {
        grid.frame(t);
        walk.frame(t);
        const std::string now = walk.state();
        // Compared in every frame, so a failure names the first frame in which the two searches
        // decided differently, before later frames build on it.
        ASSERT_EQ(grid.state(), now) << "frame " << t;
        changes += now != before ? 1 : 0;
        before = now;
    }
    // Two crowds that never changed would also agree, so enough frames with a change are required.
    EXPECT_GT(changes, 20) << "the crowd took off and landed in many frames";
}

TEST(PirateTriggerAttack, APiratesAttackAlsoStartsItsPirateAction) {
    systest::TestWorld world;
    PirateTriggerAttackSystem trigger(*world.lazy);
    GenerateDamageFromElementSystem damage(*world.lazy);
    ElementEntity* boat = world.element();
    // Makes a cat with damage 7 and its behaviour partner, linked both ways. The flag decides only
    // whether the partner carries a Pirate component.
    auto linked = [&](bool pirate) {
        ElementEntity* cat = world.element();
        cat->AddPosition({1.0f, 0.0f, 1.0f});
        cat->AddDamage(7);
        ElementEntity* partner = world.element();
        partner->isBehaviour(true);
        if (pirate)
            partner->AddPirate(std::make_shared<PirateConfiguration>());
        cat->AddSpecialIndex(partner->index().Value);
        partner->AddSpecialIndex(cat->index().Value);
        return std::pair{cat, partner};
    };
    auto [pirateCat, pirateBehaviour] = linked(true);
    auto [parrotLike, otherBehaviour] = linked(false);
    // Has no partner and is given no damage here, so its attack covers an attacker without a link.
    ElementEntity* plainCat = world.element();

    GameEntity* attack = world.behaviour(pirateCat->index().Value, boat->index().Value);
    attack->isMakeAttack(true);
    world.behaviour(parrotLike->index().Value, boat->index().Value)->isMakeAttack(true);
    world.behaviour(plainCat->index().Value, boat->index().Value)->isMakeAttack(true);
    // The trigger has to run first. It passes over attacks that already have damage, so after the
    // damage system it would find nothing to start.
    trigger.execute();
    damage.execute();
    EXPECT_TRUE(pirateBehaviour->isMakeAttack());
    EXPECT_FALSE(otherBehaviour->isMakeAttack()) << "only a Pirate behaviour is told";
    EXPECT_EQ(attack->damage().Value, 7) << "the same attack entity gets its damage in the same frame";

    pirateBehaviour->isMakeAttack(false); // the pirate action clears it
    // The attack entity still exists with its damage 7, and that alone keeps the cleared mark from
    // being set again.
    trigger.execute();
    EXPECT_FALSE(pirateBehaviour->isMakeAttack()) << "an attack that already has damage triggers nothing more";
}

} // namespace
