/*
 * Checks how a pet's flags and velocity become a PetState, and how that state becomes animator
 * parameters on its view. The state system writes State only on level ticks and only on a change;
 * the animation system reacts to State being set, whether or not the level ticks. The tests run
 * each system alone first and then chain them, state before animation, as the view can only show a
 * state already derived.
 */
#include "game/core/ecs/systems/view/pet_animation_system.h"
#include "game/core/ecs/systems/view/pet_state_system.h"
#include "game/core/elements/booster_view_controller.h"
#include "game/core/elements/character_view_controller.h"
#include "game/core/elements/pet_element_view.h"

#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/util/lazy_resolve.h"

#include <gtest/gtest.h>

#include <memory>

using namespace game;

namespace {

using C = CharacterViewController;

struct PetSystemsTest : ::testing::Test {
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    LazyResolve<IEcsContextHandler> lazy;
    GameEntity* level = nullptr;

    PetSystemsTest() {
        lazy.WithInstance(handler);
        level = handler->CreateGameEntity();
    }
    void tick(engine::ecs::IExecuteSystem& system) {
        // The first call adds the level's Tick at 0 and later ones raise it. The state system
        // works only when Tick changes, so running it without this helper stands for a paused
        // level.
        level->ReplaceTick(level->hasTick() ? level->tick().Value + 1 : 0);
        system.execute();
    }
    ElementEntity* pet(float velocity, PetState state = PetState::Idle) {
        ElementEntity* e = handler->CreateElementEntity();
        e->AddState(state);
        e->AddVelocity(velocity);
        return e;
    }
};

TEST_F(PetSystemsTest, TheStateFollowsTheFlagsFirstMatchWinning) {
    enum Flag : unsigned { Disappear = 1, Shock = 2, Angry = 4, InWater = 8, InFlight = 16 };
    struct Case {
        unsigned flags;
        float velocity;
        PetState expected;
    };
    // Each row sets the winning flag together with weaker ones, so the table fixes the priority
    // from Disappear down to InFlight. The last rows fix the speed limit: 0.01 still counts as
    // resting, 0.011 as moving.
    const Case cases[] = {
        {Disappear | Shock | Angry | InWater | InFlight, 3, PetState::Disappear},
        {Shock | Angry | InWater, 3, PetState::Shock},
        {Angry | InWater | InFlight, 3, PetState::Angry},
        {InWater | InFlight, 0.02f, PetState::InWaterMove},
        {InWater, 0.01f, PetState::InWaterIdle},
        {InFlight, 3, PetState::InFlight},
        {0, 0.011f, PetState::Move},
        {0, 0.01f, PetState::Idle},
    };
    PetStateSystem system(lazy);
    std::vector<ElementEntity*> pets;
    for (const Case& c : cases) {
        // Happy is not expected in any row, so a pet the system failed to touch cannot pass by
        // chance.
        ElementEntity* e = pet(c.velocity, PetState::Happy);
        e->isDisappear(c.flags & Disappear);
        e->isShock(c.flags & Shock);
        e->isAngry(c.flags & Angry);
        e->isInWater(c.flags & InWater);
        e->isInFlight(c.flags & InFlight);
        pets.push_back(e);
    }
    tick(system);
    for (std::size_t i = 0; i < pets.size(); ++i)
        EXPECT_EQ(pets[i]->state().Value, cases[i].expected) << "case " << i;
}

TEST_F(PetSystemsTest, TheStateIsReplacedOnlyWhenItChangesAndOnlyOnTicks) {
    PetStateSystem system(lazy);
    auto changes = contexts.element->createCollector({ElementMatcher::State().added()});
    ElementEntity* e = pet(1.0f, PetState::Idle);
    ElementEntity* resting = pet(0.0f, PetState::Idle);
    // Creating the pets already added their states; dropping those leaves only what the system
    // itself writes.
    changes->clearCollectedEntities();

    tick(system);
    EXPECT_EQ(e->state().Value, PetState::Move);
    EXPECT_EQ(changes->count(), 1u) << "the resting pet keeps its state untouched";
    changes->clearCollectedEntities();
    // The derived state is Move again, so nothing may be written: a needless replace would restart
    // the animation.
    tick(system);
    EXPECT_EQ(changes->count(), 0u);

    e->isAngry(true);
    system.execute(); // paused: no tick
    EXPECT_EQ(e->state().Value, PetState::Move);
    tick(system);
    EXPECT_EQ(e->state().Value, PetState::Angry);
    EXPECT_EQ(resting->state().Value, PetState::Idle);
}

struct PetAnimationTest : PetSystemsTest {
    PetAnimationSystem system{lazy};
    PetElementView view{"Cat", nullptr};
    // Bound to the animator inside `view`, so `view` must stay declared above it.
    Animator& animator = view.CharacterViewController()->animator();
    ElementEntity* e = nullptr;

    PetAnimationTest() {
        e = pet(0.0f);
        e->AddView(&view);
        // Uses up the State added at creation, so that later runs handle only the changes a test
        // makes.
        system.execute();
    }
    void show(PetState state) {
        // Replacing counts as a change even with an equal value, so a state can be shown twice in
        // a row.
        e->ReplaceState(state);
        system.execute();
    }
};

TEST_F(PetAnimationTest, EachStateSetsItsAnimatorParameters) {
    struct Case {
        PetState state;
        bool move, inWater, inFlight;
        const char* trigger;
    };
    // Every case starts from a flying, moving pet in the water, so what a state leaves alone shows.
    const Case cases[] = {
        {PetState::Idle, false, false, true, nullptr},
        {PetState::Move, true, false, true, nullptr},
        {PetState::InWaterIdle, false, true, false, nullptr},
        {PetState::InWaterMove, true, true, false, nullptr},
        {PetState::Angry, false, false, true, C::AnimationKeyangry},
        {PetState::Shock, false, false, true, C::AnimationKeyShock},
        {PetState::Disappear, false, false, true, C::AnimationKeyDisappear},
        {PetState::Happy, false, false, true, nullptr},
        {PetState::InFlight, false, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.state));
        // Drops the triggers of the previous case, which would otherwise still be set on the
        // shared animator.
        animator.Clear();
        animator.SetBool(C::AnimationKeyMove, true);
        animator.SetBool(C::AnimationKeyinWater, true);
        animator.SetBool(C::AnimationKeyInFlight, true);
        show(c.state);
        EXPECT_EQ(animator.GetBool(C::AnimationKeyMove), c.move);
        EXPECT_EQ(animator.GetBool(C::AnimationKeyinWater), c.inWater);
        EXPECT_EQ(animator.GetBool(C::AnimationKeyInFlight), c.inFlight);
        EXPECT_TRUE(animator.IsTriggerSet(C::AnimationKeyReset));
        // Compares pointers and not text, so the table has to name the controller's own constants.
        // A null entry matches none of them and expects all three triggers unset.
        for (const char* trigger : {C::AnimationKeyangry, C::AnimationKeyShock, C::AnimationKeyDisappear})
            EXPECT_EQ(animator.IsTriggerSet(trigger), c.trigger == trigger) << trigger;
        if (c.trigger != nullptr) {
            // A higher stamp means set later. Were the reset last, it could cancel the state's own
            // trigger.
            EXPECT_GT(animator.TriggerStamp(c.trigger), animator.TriggerStamp(C::AnimationKeyReset))
                << "reset comes first";
        }
    }
}

TEST_F(PetAnimationTest, TheViewShowsTheDerivedState) {
    PetStateSystem states(lazy);
    e->ReplaceVelocity(2.0f);
    e->isInWater(true);
    // The state must be derived before the animation system runs, or the view would lag one step
    // behind the flags.
    tick(states);
    system.execute();
    EXPECT_EQ(view.DisplayedState(), PetState::InWaterMove);
    e->isInWater(false);
    e->isInFlight(true);
    tick(states);
    system.execute();
    EXPECT_EQ(view.DisplayedState(), PetState::InFlight);
}

TEST_F(PetAnimationTest, ElementsWithoutAPetViewAreSkipped) {
    // Three ways to lack a pet view: a view of another kind, no View component, and a View holding
    // null. All three change state in the same run, so one that broke the loop would show.
    BoosterViewController booster("HEALTH", nullptr);
    ElementEntity* other = pet(0.0f);
    other->AddView(&booster);
    ElementEntity* viewless = pet(0.0f);
    ElementEntity* nullView = pet(0.0f);
    nullView->AddView(nullptr);
    // Clears the reset trigger left by the constructor's run, without which the final check would
    // fail at once.
    animator.Clear();
    other->ReplaceState(PetState::Move);
    viewless->ReplaceState(PetState::Move);
    nullView->ReplaceState(PetState::Move);
    system.execute();
    EXPECT_FALSE(animator.IsTriggerSet(C::AnimationKeyReset)) << "nothing reached the pet's animator";
}

} // namespace
