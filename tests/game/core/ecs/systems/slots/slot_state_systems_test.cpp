/*
 * Drives six slot systems by hand over a small world from the fixture and reads back the flags
 * they leave on slots, boat and animals. A test puts slots into a start state with slot(),
 * seated() and link(), changes a flag or two, runs a system and compares. Nothing runs between the
 * explicit execute() calls, so their order is the frame order being tested. The boat from the
 * fixture collects the result: it is marked completed or waiting depending on its slots, on force
 * attack and on the level's last-rule flag.
 */
#include "game/core/ecs/systems/slots/check_collector_slots_state_in_default_system.h"
#include "game/core/ecs/systems/slots/check_collector_slots_state_in_last_rule_system.h"
#include "game/core/ecs/systems/slots/check_is_boat_slots_completed.h"
#include "game/core/ecs/systems/slots/disable_boat_slot_system.h"
#include "game/core/ecs/systems/slots/enable_boat_slot_system.h"
#include "game/core/ecs/systems/slots/start_collect_element_into_spot_system.h"

#include "slots_fixture.h"

namespace game::testing {
namespace {

using T = ElementType;

// The fixture base is built before these members, so lazy already holds the handler when the
// systems take it, and the systems exist before a test body creates its first slot.
struct SlotStateTest : SlotsFixture {
    StartCollectElementIntoSpotSystem startCollect{lazy};
    CheckIsBoatSlotsCompleted completed{lazy};
    DisableBoatSlotSystem disable{lazy};
    EnableBoatSlotSystem enable{lazy};
    CheckCollectorSlotsStateInDefaultSystem defaultState{lazy};
    CheckCollectorSlotsStateInLastRuleSystem lastRuleState{lazy};
};

TEST_F(SlotStateTest, LinkedSlotStartsProcessingAndLiftsTheElementOutOfTheWater) {
    ElementEntity* s = slot();
    ElementEntity* e = animal(T::Cat);
    // The link goes both ways: slot and animal each store the other's entity index, and the slot
    // keeps its waiting flag until the system runs.
    link(*s, *e);
    startCollect.execute();
    EXPECT_FALSE(s->isWaitingSlot());
    EXPECT_TRUE(s->isSlotInProcessing());
    EXPECT_FALSE(e->isInWater());
    EXPECT_FALSE(e->isMovable());
    EXPECT_FALSE(e->isCollisiable());
    EXPECT_FALSE(e->isPullable());
}

TEST_F(SlotStateTest, LinkToASlotThatNoLongerWaitsIsNotSeated) {
    ElementEntity* s = slot();
    ElementEntity* e = animal(T::Cat);
    link(*s, *e);
    s->isWaitingSlot(false); // disabled later in the same frame
    startCollect.execute();
    EXPECT_FALSE(s->isSlotInProcessing());
    EXPECT_TRUE(e->isInWater());

    ElementEntity* orphan = slot();
    // No entity in this small world has index 999. The slot must still leave the waiting state for
    // processing, so a dangling index may not stop the run.
    orphan->AddControlledElementIndex(999); // its element is gone
    startCollect.execute();
    EXPECT_TRUE(orphan->isSlotInProcessing());
}

TEST_F(SlotStateTest, BoatCompletesWhenEveryEnabledSlotHas) {
    ElementEntity* a = seated(T::Cat);
    ElementEntity* b = seated(T::Cat);
    ElementEntity* off = slot();
    // This slot never completes, yet the boat does at the end, which shows that disabled slots are
    // left out of the count.
    off->isDisabledSlot(true);
    off->isWaitingSlot(false);

    a->isSlotIsCompleted(true);
    // One of the two enabled slots is completed here, so the boat has to stay open until the
    // second follows.
    completed.execute();
    EXPECT_FALSE(boat->isSlotIsCompleted());

    b->isSlotIsCompleted(true);
    completed.execute();
    EXPECT_TRUE(boat->isSlotIsCompleted());
    EXPECT_FALSE(off->isSlotIsCompleted());
}

TEST_F(SlotStateTest, ForceAttackCompletesAllEnabledSlotsAtOnce) {
    ElementEntity* a = seated(T::Dog);
    ElementEntity* b = seated(T::Cat);
    ElementEntity* free = slot();
    ElementEntity* off = slot();
    off->isDisabledSlot(true);
    boat->isForceAttack(true);

    // A single completion is enough under force attack: b, still processing, and free, still
    // waiting with no animal, are completed along with it. The disabled slot stays out.
    a->isSlotIsCompleted(true);
    completed.execute();
    for (ElementEntity* s : {a, b, free}) {
        EXPECT_TRUE(s->isSlotIsCompleted());
        EXPECT_FALSE(s->isSlotInProcessing());
        EXPECT_FALSE(s->isWaitingSlot());
    }
    EXPECT_FALSE(off->isSlotIsCompleted());
    EXPECT_TRUE(boat->isSlotIsCompleted());
}

TEST_F(SlotStateTest, CompletionOfSomethingElseThanASlotIsIgnored) {
    slot();
    boat->isSlotIsCompleted(true); // the boat's own flag
    boat->isSlotIsCompleted(false);
    // With force attack on, taking the boat's own flag change for a slot completion would complete
    // the boat, so the final check would catch it.
    boat->isForceAttack(true);
    completed.execute();
    EXPECT_FALSE(boat->isSlotIsCompleted());
}

TEST_F(SlotStateTest, DisablingClearsTheSlotStateButKeepsTheLinkAndEnablingReopensIt) {
    ElementEntity* s = seated(T::Cat);
    s->isSlotIsCompleted(true);
    s->isDisabledSlot(true);
    disable.execute();
    // Running enable right after disable shows that it leaves a slot alone while the disabled flag
    // is set; otherwise the slot would be waiting again here.
    enable.execute();
    EXPECT_FALSE(s->isWaitingSlot());
    EXPECT_FALSE(s->isSlotInProcessing());
    EXPECT_FALSE(s->isSlotIsCompleted());
    EXPECT_TRUE(s->hasControlledElementIndex());

    s->isDisabledSlot(false);
    disable.execute();
    enable.execute();
    EXPECT_TRUE(s->isWaitingSlot());
}

TEST_F(SlotStateTest, DefaultModeAcceptsWhileAnEnabledSlotIsFreeAndNotWhileReloading) {
    ElementEntity* free = slot();
    ElementEntity* off = slot();
    // The slot still carries the waiting flag that slot() gave it, which the second check below
    // relies on.
    off->isDisabledSlot(true);
    defaultState.execute();
    EXPECT_TRUE(boat->isWaitingSlot());

    free->isWaitingSlot(false);
    defaultState.execute();
    EXPECT_FALSE(boat->isWaitingSlot()); // a disabled slot does not count, even when it waits

    // A free slot alone would turn the boat back to waiting, so the false result below comes from
    // the reload.
    free->isWaitingSlot(true);
    boat->AddScoreReload(10);
    defaultState.execute();
    EXPECT_FALSE(boat->isWaitingSlot()); // kept while reloading

    boat->RemoveScoreReload();
    // The reload is gone and a slot is free, leaving the last-rule flag as the one thing that
    // keeps this system from changing the boat.
    level->isLastRule(true);
    defaultState.execute();
    EXPECT_FALSE(boat->isWaitingSlot()); // the last-rule system decides then
}

TEST_F(SlotStateTest, LastRuleCompletesTheFreeSlotsOnceTheWaterIsEmptyForGood) {
    ElementEntity* holding = seated(T::Dog);
    ElementEntity* free = slot();
    ElementEntity* off = slot();
    off->isDisabledSlot(true);
    off->isWaitingSlot(true);
    // This animal in the water is what keeps the boat waiting in the first last-rule run.
    ElementEntity* floating = animal(T::Dog, {9.0f, 0.0f, 9.0f});

    lastRuleState.execute();
    EXPECT_FALSE(boat->isWaitingSlot()); // not in last-rule mode yet

    level->isLastRule(true);
    lastRuleState.execute();
    EXPECT_TRUE(boat->isWaitingSlot());
    EXPECT_TRUE(free->isWaitingSlot());

    // The water is empty, but one more animal is still to be spawned: the last rule counted it, and waits for it.
    floating->isInWater(false);
    GameEntity* pending = handler->CreateGameEntity();
    pending->AddNeededElementType(T::Dog);
    lastRuleState.execute();
    EXPECT_TRUE(boat->isWaitingSlot());
    EXPECT_TRUE(free->isWaitingSlot());
    EXPECT_FALSE(free->isSlotIsCompleted());

    // Now neither a floating animal nor a pending one remains, so the free slot is closed as
    // completed and the boat stops waiting.
    pending->destroy();
    lastRuleState.execute();
    EXPECT_FALSE(boat->isWaitingSlot());
    EXPECT_FALSE(free->isWaitingSlot());
    EXPECT_TRUE(free->isSlotIsCompleted());
    EXPECT_FALSE(holding->isSlotIsCompleted()); // it completes through its own animation
    EXPECT_TRUE(off->isWaitingSlot());
    EXPECT_FALSE(off->isSlotIsCompleted());
}

} // namespace
} // namespace game::testing
