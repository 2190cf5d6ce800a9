/*
 * Drives four slot systems by hand and checks how floating elements get linked to boat seats, are
 * seated and then follow their seat. The fixture owns the seat views, while the slot entities hold
 * plain pointers to them. A test places seats and animals, then calls tick() for a running game or
 * frame() for a paused one. A catch takes two ticks: the first links seat and element by index,
 * the second moves the element onto the seat and changes the flags of both.
 */
#include "engine/tasks/scheduler.h"
#include "game/core/ecs/systems/slots/collect_on_distance_system.h"
#include "game/core/ecs/systems/slots/follow_element_view_slot_system.h"
#include "game/core/ecs/systems/slots/pull_system.h"
#include "game/core/ecs/systems/slots/start_collect_element_into_spot_system.h"
#include "game/core/elements/boat_slot_view.h"

#include "slots_fixture.h"

#include <memory>
#include <vector>

namespace game::testing {
namespace {

using T = ElementType;

// Members are destroyed in reverse order, so the scheduler, declared before the seat views that
// hold its address, outlives them.
struct CollectTest : SlotsFixture {
    engine::tasks::Scheduler scheduler;
    // Held by pointer because slotAt() hands the raw address to the entity; the views stay where
    // they are when the vector grows.
    std::vector<std::unique_ptr<BoatSlotView>> seats;
    StartCollectElementIntoSpotSystem startCollect{lazy};
    FollowElementViewSlotSystem follow{lazy};
    PullSystem pull{lazy};
    CollectOnDistanceSystem collect{lazy};

    // The radius of 1 is measured from an element to a seat, not to the boat: an animal at x = 3.2
    // is caught by a seat at x = 3.
    CollectTest() {
        boat->AddRadiusCollector(1.0f);
        boat->isWaitingSlot(true);
    }

    /// A free enabled slot whose seat is at `seat`.
    ElementEntity* slotAt(engine::Vector3 seat) {
        auto& view = *seats.emplace_back(std::make_unique<BoatSlotView>("seat", &scheduler));
        view.position = seat;
        ElementEntity* s = slot();
        s->AddView(&view);
        return s;
    }

    /// One unpaused frame of the collecting systems, in their order in the game.
    void tick() {
        // The raised Tick value is what lets linking and following act in this frame, so it is
        // replaced before the systems run.
        level->ReplaceTick(level->tick().Value + 1);
        frame();
    }
    /// One frame while paused: the Tick stays, so only the per-frame systems act.
    void frame() {
        startCollect.execute();
        follow.execute();
        pull.execute();
        collect.execute();
    }

    // A link is two indexes that point at each other. Both has-checks come first, so a one-sided
    // link gives false and no absent component is read.
    static bool linked(const ElementEntity& a, const ElementEntity& b) {
        return a.hasControlledElementIndex() && b.hasControlledElementIndex() &&
               a.controlledElementIndex().Value == b.index().Value &&
               b.controlledElementIndex().Value == a.index().Value;
    }
};

TEST_F(CollectTest, LinksEachElementToTheNearestFreeSeatInsideTheRadius) {
    ElementEntity* left = slotAt({-0.5f, 0.0f, 0.0f});
    ElementEntity* right = slotAt({0.5f, 0.0f, 0.0f});
    ElementEntity* first = animal(T::Cat, {0.6f, 0.0f, 0.0f});  // nearest to right
    ElementEntity* second = animal(T::Cat, {0.4f, 0.0f, 0.0f}); // also nearest to right: gets left (0.9 < 1)
    // The dog is 0.05 from the right seat, nearer than either cat, yet goes without: elements seen
    // earlier win, not closer ones.
    ElementEntity* third = animal(T::Dog, {0.45f, 0.0f, 0.0f}); // both seats taken this tick
    tick();
    EXPECT_TRUE(linked(*first, *right));
    EXPECT_TRUE(linked(*second, *left));
    EXPECT_FALSE(third->hasControlledElementIndex());
}

// Animals among floating things that are not collectable (so their store slots do not follow their places in
// the group): far ones stay free whether they come before or after the first one seated, and each near one gets
// the seat by its own position.
TEST_F(CollectTest, EachAnimalIsMeasuredByItsOwnPosition) {
    ElementEntity* left = slotAt({-3.0f, 0.0f, 0.0f});
    ElementEntity* right = slotAt({3.0f, 0.0f, 0.0f});
    // The second and fourth places lie within 1 of a seat: 0.2 from the right one and about 0.14
    // from the left one. The fifth is 4 away from the right seat and too far.
    const engine::Vector3 places[] = {{9, 0, 9}, {3.2f, 0, 0}, {-9, 0, -9}, {-2.9f, 0, 0.1f}, {7, 0, 0}};
    std::vector<ElementEntity*> animals;
    for (const engine::Vector3& place : places) {
        // A log made before each animal keeps the animals from being stored one after another.
        // Reading a log's position by mistake would give distance 0 to the right seat and link a
        // far animal.
        ElementEntity* log = handler->CreateElementEntity();
        log->AddPosition({3.0f, 0.0f, 0.0f}); // on a seat, but not collectable
        animals.push_back(animal(T::Cat, place));
    }
    tick();
    EXPECT_FALSE(animals[0]->hasControlledElementIndex());
    EXPECT_TRUE(linked(*animals[1], *right));
    EXPECT_FALSE(animals[2]->hasControlledElementIndex());
    EXPECT_TRUE(linked(*animals[3], *left));
    EXPECT_FALSE(animals[4]->hasControlledElementIndex());
}

TEST_F(CollectTest, SecondElementWithoutAnotherSeatInRangeStaysFree) {
    ElementEntity* near = slotAt({0.5f, 0.0f, 0.0f});
    slotAt({-0.9f, 0.0f, 0.0f});
    ElementEntity* first = animal(T::Cat, {0.5f, 0.0f, 0.2f});
    ElementEntity* second = animal(T::Cat, {0.6f, 0.0f, 0.0f}); // the far seat is 1.5 away
    tick();
    EXPECT_TRUE(linked(*first, *near));
    EXPECT_FALSE(second->hasControlledElementIndex());
}

TEST_F(CollectTest, OnlyFreeEnabledSeatsAndCollectableElementsTakePart) {
    // Every case after "plain" changes one condition and must prevent the link, so a failure
    // points at that condition.
    struct Case {
        const char* name;
        void (*prepare)(ElementEntity& seat, ElementEntity& element, ElementEntity& boat);
        bool links;
    } cases[] = {
        {"plain", [](ElementEntity&, ElementEntity&, ElementEntity&) {}, true},
        {"seat exactly at the radius", [](ElementEntity&, ElementEntity& e, ElementEntity&) {
             // Seat at x = 1 and element at x = 2 are exactly 1 apart, which equals the radius:
             // the limit itself is outside.
             e.ReplacePosition({2.0f, 0.0f, 0.0f});
         }, false},
        {"seat disabled", [](ElementEntity& s, ElementEntity&, ElementEntity&) { s.isDisabledSlot(true); }, false},
        {"seat busy", [](ElementEntity& s, ElementEntity&, ElementEntity&) { s.isWaitingSlot(false); }, false},
        {"booster", [](ElementEntity&, ElementEntity& e, ElementEntity&) { e.isBooster(true); }, false},
        {"not collectable", [](ElementEntity&, ElementEntity& e, ElementEntity&) { e.isCollectable(false); }, false},
        {"leaving the level", [](ElementEntity&, ElementEntity& e, ElementEntity&) { e.isDispose(true); }, false},
        {"boat does not accept", [](ElementEntity&, ElementEntity&, ElementEntity& b) { b.isWaitingSlot(false); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElementEntity* s = slotAt({1.0f, 0.0f, 0.0f});
        ElementEntity* e = animal(T::Cat, {1.2f, 0.0f, 0.0f});
        e->isPullable(false);
        c.prepare(*s, *e, *boat);
        tick();
        EXPECT_EQ(e->hasControlledElementIndex(), c.links);
        EXPECT_EQ(s->hasControlledElementIndex(), c.links);
        // The boat is shared by the cases, so its flag is put back; seat and element are removed
        // so that they can't match in the next case.
        boat->isWaitingSlot(true);
        e->destroy();
        s->destroy();
    }
}

TEST_F(CollectTest, LinkedElementIsSeatedNextTickAndFollowsItsSeat) {
    ElementEntity* s = slotAt({0.5f, 0.0f, 0.0f});
    ElementEntity* e = animal(T::Cat, {0.7f, 0.0f, 0.0f});
    e->isPullable(false);
    tick();
    ASSERT_TRUE(linked(*e, *s));
    EXPECT_TRUE(s->isWaitingSlot());
    EXPECT_TRUE(e->isInWater());

    // The second tick seats the cat: the seat changes from waiting to processing, and the cat
    // leaves the water, can no longer move or collide, and jumps from x = 0.7 to the seat at 0.5.
    tick();
    EXPECT_TRUE(s->isSlotInProcessing());
    EXPECT_FALSE(s->isWaitingSlot());
    EXPECT_FALSE(e->isInWater());
    EXPECT_FALSE(e->isMovable());
    EXPECT_FALSE(e->isCollisiable());
    EXPECT_EQ(e->position().Value, (engine::Vector3{0.5f, 0.0f, 0.0f}));

    seats.front()->position = {0.3f, 0.4f, 0.1f}; // the boat moved
    tick();
    EXPECT_EQ(e->position().Value, (engine::Vector3{0.3f, 0.4f, 0.1f}));

    e->destroy(); // a link to a gone element is skipped
    seats.front()->position = {0.0f, 0.0f, 0.0f};
    EXPECT_NO_THROW(tick());
}

TEST_F(CollectTest, WhilePausedPullingGoesOnButLinkingAndFollowingStop) {
    boat->isPullerMarker(true);
    boat->AddRadiusPuller(5.0f);
    boat->AddStrengthPuller(3.0f);
    ElementEntity* seatedSlot = slotAt({0.5f, 0.0f, 0.0f});
    ElementEntity* carriedCat = animal(T::Cat, {0.5f, 0.0f, 0.0f}); // pullable until it is seated
    tick();
    tick();
    ASSERT_TRUE(seatedSlot->isSlotInProcessing());

    // This seat and the dog are 0.4 apart, well inside the radius, so the unchanged Tick alone
    // keeps them unlinked below.
    slotAt({-0.5f, 0.0f, 0.0f});
    ElementEntity* floating = animal(T::Dog, {-0.9f, 0.0f, 0.0f});
    seats.front()->position = {0.2f, 0.0f, 0.0f};
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_GT(floating->position().Value.x, -0.9f); // pulled
    EXPECT_FALSE(floating->hasControlledElementIndex());
    EXPECT_EQ(carriedCat->position().Value, (engine::Vector3{0.5f, 0.0f, 0.0f})); // neither follows nor is pulled

    tick();
    EXPECT_TRUE(floating->hasControlledElementIndex());
    EXPECT_EQ(carriedCat->position().Value, (engine::Vector3{0.2f, 0.0f, 0.0f}));
}

} // namespace
} // namespace game::testing
