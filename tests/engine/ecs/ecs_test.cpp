/*
 * Drives the entity component framework through a small test context: groups, collectors, reactive
 * systems, indexes, listeners, observers and component storage. Tests on the fixture share its
 * context and its group of positioned entities; the others build a context of their own. A typical
 * test sets up its group, collector or index first, then changes components and checks what was
 * heard, so the order of the lines is part of what is tested. Towards the end, one script of
 * replacements is run along two notification paths and the results are compared.
 */
#include "test_world.h"

#include <gtest/gtest.h>

using namespace engine::ecs;
using namespace ecs_test;

namespace {

// GoogleTest builds a new fixture object for each test, so no entity, group or retained object
// carries over from one test to the next.
struct Ecs : ::testing::Test {
    TestContext ctx;
    // Must stay below ctx: members are initialised in declaration order, and this reference is
    // obtained from the context. It also means the group exists before a test creates its first
    // entity.
    Group<TestEntity>& positions = ctx.getGroup(Matcher::AllOf({Position}));
};

TEST_F(Ecs, GroupsFollowAddReplaceRemoveAndDestroy) {
    auto* a = ctx.createEntity();
    auto* b = ctx.createEntity();
    a->AddPosition(1);
    EXPECT_EQ(positions.count(), 1u);
    b->AddPosition(2);
    // A replacement keeps the entity in the group, so the count below is 2 and not 3.
    b->ReplacePosition(3);
    EXPECT_EQ(positions.count(), 2u);
    EXPECT_FLOAT_EQ(b->position().Value, 3);
    a->RemovePosition();
    EXPECT_FALSE(positions.contains(*a));
    b->destroy();
    EXPECT_TRUE(positions.empty());
    // a lost its position but was never destroyed, so the context still counts it while the group
    // is empty.
    EXPECT_EQ(ctx.count(), 1u);
    // A group made after the fact starts with the matching entities.
    a->AddPosition(5);
    a->isFlag(true);
    auto& both = ctx.getGroup(Matcher::AllOf({Position, Flag}));
    EXPECT_EQ(both.count(), 1u);
    // Compares addresses, not contents: the two matchers list the same indices in a different
    // order and must lead to the same group object.
    EXPECT_EQ(&ctx.getGroup(Matcher::AllOf({Flag, Position})), &both) << "equal matchers share one group";
    auto& noneFlag = ctx.getGroup(Matcher::AllOf({Position}).noneOf({Flag}));
    EXPECT_TRUE(noneFlag.empty());
    // One flag change moves the entity between two groups at once: it starts to match noneFlag and
    // stops matching both.
    a->isFlag(false);
    EXPECT_EQ(noneFlag.count(), 1u);
    EXPECT_TRUE(both.empty());
}

TEST_F(Ecs, MisuseIsAClearError) {
    auto* e = ctx.createEntity();
    e->AddPosition(1);
    // A plain try block instead of EXPECT_THROW, because the text of the error is checked too.
    // FAIL records the failure and returns, so a missing exception cannot pass unnoticed.
    try {
        e->AddPosition(2);
        FAIL() << "adding twice must fail";
    } catch (const EcsError& err) {
        // The message has to quote the component's name, which ties the test to the name table
        // that the context is built with.
        EXPECT_NE(std::string(err.what()).find("'Position'"), std::string::npos) << err.what();
    }
    e->RemovePosition();
    EXPECT_THROW(e->RemovePosition(), EcsError);
    // The calls below still go through e: a destroyed entity has to refuse changes with an error,
    // and a second destroy counts as misuse too.
    e->destroy();
    EXPECT_THROW(e->AddPosition(1), EcsError);
    EXPECT_THROW(e->destroy(), EcsError);
}

TEST_F(Ecs, ReadingAMissingComponentFailsInCheckedBuilds) {
#if ENGINE_ECS_READ_CHECKS
    auto* e = ctx.createEntity();
    EXPECT_THROW(e->position(), EcsError);
#else
    // Reported as skipped instead of passed, so that a build without the checks does not look as
    // if it had tested them.
    GTEST_SKIP() << "read checks are compiled out of this build";
#endif
}

TEST_F(Ecs, FlagSetterIsIdempotentAndSilent) {
    auto& flags = ctx.getGroup(Matcher::AllOf({Flag}));
    auto collector = ctx.createCollector({Matcher::AllOf({Flag}).addedOrRemoved()});
    auto* e = ctx.createEntity();
    // Clearing a flag that was never set is no change either, so the collector, which listens for
    // both directions, stays empty.
    e->isFlag(false);
    EXPECT_EQ(collector->count(), 0u);
    e->isFlag(true);
    // Drops the entity gathered by the real change above. Without this the count below would be 1
    // whether or not the repeated call raised an event.
    collector->clearCollectedEntities();
    e->isFlag(true);
    EXPECT_EQ(collector->count(), 0u) << "setting a flag that is already set raises no event";
    EXPECT_EQ(flags.count(), 1u);
}

TEST_F(Ecs, EntitiesAndTheirStorageAreReusedAfterRelease) {
    auto* e = ctx.createEntity();
    e->AddName("old");
    // Read before destroy, so that the slot of the second life can be compared with that of the
    // first.
    const auto slot = e->slot();
    e->destroy();
    auto* again = ctx.createEntity();
    EXPECT_EQ(again, e) << "the released object is handed out again";
    EXPECT_EQ(again->slot(), slot);
    EXPECT_FALSE(again->hasComponent(Name)) << "a reused entity starts empty";
    again->AddName("new");
    EXPECT_EQ(again->name().Value, "new");
    EXPECT_GT(again->creationIndex(), 0);
}

// A collector holds on to the entities it has gathered. Destroying such an entity leaves it
// counted as retained, and createEntity has to hand out another object until the collector is
// cleared; only then does the same pointer come back.
TEST_F(Ecs, RetainedEntityIsNotReusedUntilReleased) {
    auto collector = ctx.createCollector({Matcher::AllOf({Position}).added()});
    auto* e = ctx.createEntity();
    e->AddPosition(1);
    e->destroy();
    EXPECT_EQ(ctx.retainedCount(), 1u);
    EXPECT_NE(ctx.createEntity(), e);
    collector->clearCollectedEntities();
    EXPECT_EQ(ctx.retainedCount(), 0u);
    EXPECT_EQ(ctx.createEntity(), e);
}

// A replacement raises both a removal and an addition, so each kind of trigger hears it. The
// combined trigger still counts 1 afterwards, not 2, because a collector holds an entity once
// however many events it raises.
TEST_F(Ecs, CollectorEventsByTriggerKind) {
    struct Case {
        GroupEvent event;
        int afterAdd, afterReplace, afterRemove;
    };
    for (const Case c : {Case{GroupEvent::Added, 1, 1, 0}, Case{GroupEvent::Removed, 0, 1, 1},
                         Case{GroupEvent::AddedOrRemoved, 1, 1, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.event));
        // A context per case keeps the collector and the entity of one trigger kind out of the
        // next case.
        TestContext local;
        auto collector = local.createCollector({TriggerOnEvent{Matcher::AllOf({Position}), c.event}});
        auto* e = local.createEntity();
        e->AddPosition(1);
        EXPECT_EQ(static_cast<int>(collector->count()), c.afterAdd);
        // Cleared after each step, so that every count belongs to one operation alone. For the
        // Added case the counts run 1, 1, 0: the removal at the end leaves nothing behind.
        collector->clearCollectedEntities();
        e->ReplacePosition(2);
        EXPECT_EQ(static_cast<int>(collector->count()), c.afterReplace) << "a replacement leaves and re-enters";
        collector->clearCollectedEntities();
        e->RemovePosition();
        EXPECT_EQ(static_cast<int>(collector->count()), c.afterRemove);
        collector->clearCollectedEntities();
    }
}

// Collects entities whose position was added, which includes replaced ones, and tallies its turns
// and the entities it was given. A turn with nothing to process does not reach executeCollected,
// so runs counts only turns with work.
struct CountingSystem : ReactiveSystem<TestEntity> {
    explicit CountingSystem(TestContext& c) : ReactiveSystem(c.createCollector({Matcher::AllOf({Position}).added()})) {}
    // The presence test comes first because an entity may lose its position between being
    // collected and the system's turn; the short circuit then keeps the missing component from
    // being read.
    bool filter(TestEntity& e) override { return e.hasPosition() && e.position().Value >= 0; }
    void executeCollected(std::vector<TestEntity*>& entities) override {
        ++runs;
        seen += static_cast<int>(entities.size());
        // The entities must still be held while the system works on them, or one destroyed earlier
        // in the turn could already have been reused.
        for (auto* e : entities) EXPECT_GT(e->retainCount(), 0);
    }
    int runs = 0;
    int seen = 0;
};

TEST_F(Ecs, ReactiveSystemRunsOncePerTurnOverFilteredEntities) {
    auto system = std::make_shared<CountingSystem>(ctx);
    Systems group;
    group.add(system);
    auto* a = ctx.createEntity();
    a->AddPosition(1);
    a->ReplacePosition(2); // twice before its turn: still once
    auto* b = ctx.createEntity();
    b->AddPosition(-1); // filtered out
    group.execute();
    EXPECT_EQ(system->runs, 1);
    EXPECT_EQ(system->seen, 1);
    // A live entity that nobody else holds has a count of 1, so this shows that the collector and
    // the system have both let go.
    EXPECT_EQ(a->retainCount(), 1) << "kept and run over, then let go";
    EXPECT_EQ(b->retainCount(), 1) << "filtered out and let go";
    group.execute();
    EXPECT_EQ(system->runs, 1) << "nothing collected, nothing run";
    // Without this the replacement below would be collected as an addition and runs would reach 2.
    group.deactivateReactiveSystems();
    a->ReplacePosition(3);
    group.execute();
    EXPECT_EQ(system->runs, 1) << "a deactivated system collects nothing";
}

TEST_F(Ecs, SystemsLandInEveryListOfTheirKindInOrder) {
    std::vector<std::string> log;
    // Implements two system kinds, so a single add has to file it in two lists. The other type has
    // only execute, which is why the expected log holds no second cleanup entry.
    struct Both : IExecuteSystem, ICleanupSystem {
        std::vector<std::string>* log;
        std::string name;
        void execute() override { log->push_back("x" + name); }
        void cleanup() override { log->push_back("c" + name); }
    };
    struct Exec : IExecuteSystem {
        std::vector<std::string>* log;
        void execute() override { log->push_back("x2"); }
    };
    auto one = std::make_shared<Both>();
    one->log = &log;
    one->name = "1";
    auto two = std::make_shared<Exec>();
    two->log = &log;
    Systems s;
    // Added in the order that the log must show: execute runs x1 before x2, and cleanup then
    // reaches only the first system.
    s.add(one).add(two);
    s.execute();
    s.cleanup();
    EXPECT_EQ(log, (std::vector<std::string>{"x1", "x2", "c1"}));
}

TEST_F(Ecs, PrimaryIndexRefilesOnReplaceAndRejectsDuplicates) {
    auto& named = ctx.getGroup(Matcher::AllOf({Name}));
    // The key function receives the component as an untyped pointer. The cast to NameComponent
    // holds only because the index is bound to the Name component, so the two must be changed
    // together.
    ctx.addEntityIndex(std::make_unique<PrimaryEntityIndex<TestEntity, std::string>>(
        "Name", named, Name,
        [](const TestEntity&, const void* c) { return static_cast<const NameComponent*>(c)->Value; }));
    auto& index = ctx.getIndex<PrimaryEntityIndex<TestEntity, std::string>>("Name");
    auto* e = ctx.createEntity();
    e->AddName("a");
    EXPECT_EQ(index.getEntity("a"), e);
    // Refiling has two halves: the old key must stop resolving and the new one must lead to the
    // same entity. A lookup of a key that is not filed gives null and does not throw.
    e->ReplaceName("b");
    EXPECT_EQ(index.getEntity("a"), nullptr);
    EXPECT_EQ(index.getEntity("b"), e);
    auto* other = ctx.createEntity();
    try {
        // e already holds the key b, and a primary index allows one entity per key, so adding the
        // name has to throw. The message must quote both the name and the clashing key.
        other->AddName("b");
        FAIL() << "duplicate key must fail";
    } catch (const EcsError& err) {
        const std::string msg = err.what();
        EXPECT_NE(msg.find("'Name'"), std::string::npos) << msg;
        EXPECT_NE(msg.find("'b'"), std::string::npos) << msg;
    }
    // Destroying the holder must take its key out too, otherwise the lookup would return a dead
    // entity.
    e->destroy();
    EXPECT_EQ(index.getEntity("b"), nullptr);
}

// Unlike the primary index, this one accepts two entities under one key. Replacing a name moves
// only that entity: cat goes from two entities to a alone, and dog gains b.
TEST_F(Ecs, MultiIndexKeepsSetsPerKey) {
    ctx.addEntityIndex(std::make_unique<EntityIndex<TestEntity, std::string>>(
        "Names", ctx.getGroup(Matcher::AllOf({Name})), Name,
        [](const TestEntity&, const void* c) { return static_cast<const NameComponent*>(c)->Value; }));
    auto& index = ctx.getIndex<EntityIndex<TestEntity, std::string>>("Names");
    auto* a = ctx.createEntity();
    auto* b = ctx.createEntity();
    a->AddName("cat");
    b->AddName("cat");
    EXPECT_EQ(index.getEntities("cat").size(), 2u);
    b->ReplaceName("dog");
    EXPECT_EQ(index.getEntities("cat"), std::vector<TestEntity*>{a});
    EXPECT_EQ(index.getEntities("dog"), std::vector<TestEntity*>{b});
    // Empties the index through the same events as single removals or a clear; either way the
    // index must stay connected, which the new cat below proves with a count of 1.
    ctx.destroyAllEntities();
    EXPECT_TRUE(index.getEntities("cat").empty());
    EXPECT_TRUE(index.getEntities("dog").empty());
    ctx.createEntity()->AddName("cat");
    EXPECT_EQ(index.getEntities("cat").size(), 1u) << "entities made after a clear are filed again";
}

TEST_F(Ecs, ForEachSurvivesMembershipChangesAndNesting) {
    for (int i = 0; i < 4; ++i) ctx.createEntity()->AddPosition(static_cast<float>(i));
    int visited = 0, inner = 0;
    // The outer pass works on the members present when it began, so the four entities that join
    // during it are not visited. Each step removes one member and adds one, so the group has four
    // members whenever the inner pass starts, which gives 4 * 4 = 16 inner visits.
    positions.forEach([&](TestEntity& e) {
        ++visited;
        positions.forEach([&](TestEntity&) { ++inner; });
        e.RemovePosition();
        ctx.createEntity()->AddPosition(9); // joins, but not this pass
    });
    EXPECT_EQ(visited, 4);
    EXPECT_EQ(inner, 4 + 4 + 4 + 4) << "each inner pass sees the group as it was at that moment";
    EXPECT_EQ(positions.count(), 4u);
}

// Covers the three outcomes: null for an empty group, the entity itself for one member, and an
// error for two, since picking either one would hide the ambiguity.
TEST_F(Ecs, GetSingleEntityFailsOnSeveral) {
    EXPECT_EQ(positions.getSingleEntity(), nullptr);
    auto* a = ctx.createEntity();
    a->AddPosition(1);
    EXPECT_EQ(positions.getSingleEntity(), a);
    ctx.createEntity()->AddPosition(2);
    EXPECT_THROW((void)positions.getSingleEntity(), EcsError);
}

TEST_F(Ecs, EntityListenersHearOwnEventsAfterGroups) {
    struct Listener : IEntityListener {
        std::vector<std::string> log;
        Group<TestEntity>* group = nullptr;
        // Asks the group during the callback, which reveals the order: the group must already
        // contain the entity when its own listener is told.
        void onComponentAdded(Entity& e, int, const void*) override {
            log.push_back(group->contains(e) ? "added-in-group" : "added-before-group");
        }
        // Reads both values, so the old component has to be still intact while the callback runs.
        // std::to_string prints a float with six decimals, hence 1.000000->2.000000 in the
        // expected log.
        void onComponentReplaced(Entity&, int, const void* p, const void* c) override {
            log.push_back(std::to_string(static_cast<const PositionComponent*>(p)->Value) + "->" +
                          std::to_string(static_cast<const PositionComponent*>(c)->Value));
        }
        void onComponentRemoved(Entity&, int, const void*) override { log.push_back("removed"); }
    } listener;
    // Set before the listener is attached, because onComponentAdded uses the pointer without a
    // null check.
    listener.group = &positions;
    auto* e = ctx.createEntity();
    e->addListener(&listener);
    e->AddPosition(1);
    e->ReplacePosition(2);
    e->RemovePosition();
    ASSERT_EQ(listener.log.size(), 3u);
    EXPECT_EQ(listener.log[0], "added-in-group");
    EXPECT_EQ(listener.log[1], "1.000000->2.000000");
    EXPECT_EQ(listener.log[2], "removed");
}

} // namespace

namespace {

TEST(EcsEach, EachComponentsVisitsEveryMemberOnceAcrossGapsInSlots) {
    TestContext ctx;
    auto& group = ctx.getGroup(Matcher::AllOf({Position, Name}));
    std::vector<TestEntity*> made;
    for (int i = 0; i < 10; ++i) {
        auto* e = ctx.createEntity();
        e->AddPosition(static_cast<float>(i));
        if (i % 3 != 0) e->AddName("n"); // gaps: slots 0, 3, 6, 9 are not members
        made.push_back(e);
    }
    // Names went to 1, 2, 4, 5, 7 and 8. Without entity 4 there are five members left, with
    // positions adding up to 1 + 2 + 5 + 7 + 8 = 23.
    made[4]->destroy(); // and a hole in the middle of a run
    float sum = 0;
    int visits = 0;
    ctx.eachComponents<PositionComponent, NameComponent>(group, Position, Name,
                                                         [&](PositionComponent& p, NameComponent&) {
                                                             sum += p.Value;
                                                             ++visits;
                                                         });
    EXPECT_EQ(visits, 5);
    EXPECT_FLOAT_EQ(sum, 1 + 2 + 5 + 7 + 8);
    // Changes the membership between two walks over the same group, so anything remembered from
    // the first walk has to be renewed: 1, 2, 7 and 8 remain.
    made[5]->RemoveName();
    visits = 0;
    ctx.each<PositionComponent, NameComponent>(group, Position, Name,
                                               [&](TestEntity& e, PositionComponent& p, NameComponent&) {
                                                   // Compares addresses to show that the entity and the
                                                   // component passed together belong to each other,
                                                   // which equal values alone would not prove.
                                                   EXPECT_EQ(&e.position(), &p);
                                                   ++visits;
                                               });
    EXPECT_EQ(visits, 4) << "the run cache follows membership changes";
}

} // namespace

namespace {

TEST_F(Ecs, ReplacementsAreHeardExactlyWhileSomebodyListens) {
    auto* e = ctx.createEntity();
    e->AddPosition(1);
    e->ReplacePosition(2); // nobody listens: a plain store
    EXPECT_FLOAT_EQ(e->position().Value, 2);
    auto collector = ctx.createCollector({Matcher::AllOf({Position}).added()});
    e->ReplacePosition(3);
    EXPECT_EQ(collector->count(), 1u) << "a collector made after quiet replacements hears the next one";
    collector->deactivate();
    // Nobody is listening at this moment, yet the value must still be stored; only the
    // notification may be left out.
    e->ReplacePosition(4);
    EXPECT_FLOAT_EQ(e->position().Value, 4);
    collector->activate();
    e->ReplacePosition(5);
    EXPECT_EQ(collector->count(), 1u) << "and again once it is active again";

    struct Listener : IEntityListener {
        std::vector<std::string> replaced;
        void onComponentReplaced(Entity&, int, const void* p, const void* c) override {
            replaced.push_back(static_cast<const NameComponent*>(p)->Value + "->" +
                               static_cast<const NameComponent*>(c)->Value);
        }
    } listener;
    auto* named = ctx.createEntity();
    named->AddName("boat");
    named->ReplaceName("raft"); // no group over names is watched
    // Attached after the change from boat to raft, so the log must hold exactly one entry, and its
    // old value must be raft, the result of the unheard replacement.
    named->addListener(&listener);
    named->ReplaceName("ship");
    EXPECT_EQ(listener.replaced, std::vector<std::string>{"raft->ship"}) << "an entity listener alone is enough";
    EXPECT_EQ(named->name().Value, "ship");
}

TEST_F(Ecs, GroupObserversHearOnlyTheEventsTheyHandle) {
    struct Observer : IGroupObserver {
        // A mask of the events this observer wants, returned from eventsHeard. It is set before
        // addObserver, so the group gets the right answer whenever it asks.
        unsigned heard = kHearsAll;
        std::vector<std::string> log;
        unsigned eventsHeard(const GroupBase&) const override { return heard; }
        void onEntityAdded(GroupBase&, Entity&, int, const void*) override { log.push_back("added"); }
        void onEntityRemoved(GroupBase&, Entity&, int, const void*) override { log.push_back("removed"); }
        void onEntityUpdated(GroupBase&, Entity&, int, const void*, const void*) override { log.push_back("updated"); }
    } all, updates;
    updates.heard = kHearsUpdated;
    positions.addObserver(&all);
    positions.addObserver(&updates);
    auto* e = ctx.createEntity();
    e->AddPosition(1);
    e->ReplacePosition(2);
    e->RemovePosition();
    // The three entries in the middle come from the single replacement: the entity leaves,
    // re-enters and is then reported as updated. The second observer gets only the last of these.
    EXPECT_EQ(all.log, (std::vector<std::string>{"added", "removed", "added", "updated", "removed"}));
    EXPECT_EQ(updates.log, std::vector<std::string>{"updated"});
    // The observers are locals while the group belongs to the fixture and outlives them, so they
    // are taken off before they go out of scope.
    positions.removeObserver(&all);
    positions.removeObserver(&updates);
}

// Every pattern of membership eachComponents must walk: runs of one stride, several strides, scattered slots.
struct MembershipCase {
    const char* name;
    // A plain function pointer, so the lambdas given for the cases must not capture anything.
    bool (*member)(int slot);
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const MembershipCase& c, std::ostream* os) {
    *os << c.name;
}

class EachComponentsPatterns : public ::testing::TestWithParam<MembershipCase> {};

TEST_P(EachComponentsPatterns, VisitsExactlyTheMembers) {
    TestContext ctx;
    auto& group = ctx.getGroup(Matcher::AllOf({Position, Name}));
    std::vector<float> expected;
    for (int i = 0; i < 64; ++i) {
        auto* e = ctx.createEntity();
        e->AddPosition(static_cast<float>(i));
        // Uses the creation number as the slot, which relies on a new context giving out slots in
        // order.
        if (GetParam().member(i)) {
            e->AddName("n");
            expected.push_back(static_cast<float>(i));
        }
    }
    std::vector<float> visited;
    ctx.eachComponents<PositionComponent, NameComponent>(group, Position, Name,
                                                         [&](PositionComponent& p, NameComponent& n) {
                                                             EXPECT_EQ(n.Value, "n");
                                                             visited.push_back(p.Value);
                                                         });
    // Comparing whole vectors checks the order as well as the set: members must be visited by
    // rising slot, each exactly once.
    EXPECT_EQ(visited, expected);
}

// The third pattern takes 1, 4, 7 up to 28 and then every slot from 30 on, so the stride changes
// midway. The scattered one begins 0, 8, 11, 14. The closing lambda turns each name into part of
// the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ecs, EachComponentsPatterns,
    ::testing::Values(MembershipCase{"Consecutive", [](int) { return true; }},
                      MembershipCase{"EveryOther", [](int i) { return i % 2 == 0; }},
                      MembershipCase{"EveryThirdThenConsecutive", [](int i) { return i < 30 ? i % 3 == 1 : true; }},
                      MembershipCase{"Scattered", [](int i) { return (i * 7 + i / 5) % 11 < 3; }},
                      MembershipCase{"One", [](int i) { return i == 40; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EcsStorage, EntitiesReadTheirOwnComponentsAcrossManyChunksAndReuse) {
    TestContext ctx;
    std::vector<TestEntity*> made;
    for (int i = 0; i < 5000; ++i) {
        made.push_back(ctx.createEntity());
        made.back()->AddPosition(static_cast<float>(i));
    }
    // Frees 1667 entities, those at 0, 3, 6 and so on to 4998, and the next loop creates as many.
    // The old pointers in made then refer to reused objects, which is why every third one is
    // expected to read -1.
    for (int i = 0; i < 5000; i += 3) made[static_cast<std::size_t>(i)]->destroy();
    for (int i = 0; i < 5000; i += 3) ctx.createEntity()->AddPosition(-1);
    auto& store = ctx.store<PositionComponent>(Position);
    for (int i = 0; i < 5000; ++i) {
        TestEntity* e = made[static_cast<std::size_t>(i)];
        // The entity's own access and the store's lookup by slot must reach the same address, also
        // for entities that were reused. ASSERT stops at the first mismatch instead of reporting
        // thousands.
        ASSERT_EQ(&e->position(), &store.at(e->slot())) << "entity " << i;
        EXPECT_FLOAT_EQ(e->position().Value, i % 3 == 0 ? -1.0f : static_cast<float>(i)) << "entity " << i;
    }
}

} // namespace

namespace {

// Collectors hear a replacement straight from the entity while nobody else listens to it; an entity listener sends
// the same replacement the long way, through the groups. Both ways must gather the same entities in the same order.
struct ReplacementSetup {
    const char* name;
    bool groupObserver; // a plain observer on the group of positions hears the replacements too
};

void PrintTo(const ReplacementSetup& s, std::ostream* os) {
    *os << s.name;
}

class ReplacementsReachCollectors : public ::testing::TestWithParam<ReplacementSetup> {};

// Overrides no handler: its mere presence on an entity is what sends replacements the long way.
struct QuietListener : IEntityListener {};

// Asks for updates alone, so it counts one per replacement and not the removal and addition that
// go with it.
struct UpdateCounter : IGroupObserver {
    int updates = 0;
    unsigned eventsHeard(const GroupBase&) const override { return kHearsUpdated; }
    void onEntityUpdated(GroupBase&, Entity&, int, const void*, const void*) override { ++updates; }
};

// What one run produced. Entities are noted by creation index, because the two runs use separate
// contexts and their pointers could never be equal. The lists are stored turn by turn, so
// collector c of turn t is at t * 3 + c.
struct Gathered {
    std::vector<std::vector<int>> collected; // creation indices per collector, per turn
    int updates = 0;
    int replacements = 0;
    bool operator==(const Gathered&) const = default;
};

// Plays the same script of replacements in a new context each time, with or without a listener on
// every entity, and returns what the collectors gathered. The two arguments are the only
// difference between runs.
Gathered replaceAndGather(bool longWay, bool groupObserver) {
    TestContext ctx;
    auto& positions = ctx.getGroup(Matcher::AllOf({Position}));
    UpdateCounter counter;
    if (groupObserver) positions.addObserver(&counter);
    std::vector<std::unique_ptr<Collector<TestEntity>>> collectors;
    collectors.push_back(ctx.createCollector({Matcher::AllOf({Position}).added()}));
    // Two triggers in one collector: an entity is gathered if either matches, but only once. Names
    // go to 1, 3, 5, 7 and flags to 0, 3, 6, so 1, 2, 3, 4, 5 and 7 qualify, six in all.
    collectors.push_back(ctx.createCollector(
        {Matcher::AllOf({Position, Name}).removed(), Matcher::AllOf({Position}).noneOf({Flag}).added()}));
    collectors.push_back(ctx.createCollector({Matcher::AllOf({Position, Name}).addedOrRemoved()}));
    QuietListener listener;
    std::vector<TestEntity*> made;
    for (int i = 0; i < 8; ++i) {
        auto* e = ctx.createEntity();
        e->AddPosition(static_cast<float>(i));
        if (i % 2 == 1) e->AddName("n");
        if (i % 3 == 0) e->isFlag(true);
        if (longWay) e->addListener(&listener);
        made.push_back(e);
    }
    Gathered out;
    for (int turn = 0; turn < 3; ++turn) {
        // In the first turn this also discards what the setup above made the collectors gather.
        for (auto& c : collectors) c->clearCollectedEntities();
        for (int k = 0; k < 8; ++k) { // a different order every turn, some twice
            // 5 and 8 share no factor, so every entity comes up once per turn. Turn 0 goes 0, 5,
            // 2, 7, 4, 1, 6, 3 and turn 1 starts at 3.
            TestEntity* e = made[static_cast<std::size_t>((k * 5 + turn * 3) % 8)];
            e->ReplacePosition(e->position().Value + 1);
            ++out.replacements;
            // Repeats some replacements at once: three in each of the first two turns and two in
            // the last. With 8 per turn that makes 24 + 8 = 32 in total.
            if (k % 3 == turn) {
                e->ReplacePosition(e->position().Value + 1);
                ++out.replacements;
            }
        }
        for (auto& c : collectors) {
            std::vector<int> indices;
            for (TestEntity* e : c->collectedEntities()) indices.push_back(e->creationIndex());
            out.collected.push_back(indices);
        }
    }
    out.updates = counter.updates;
    if (groupObserver) positions.removeObserver(&counter);
    return out;
}

TEST_P(ReplacementsReachCollectors, AsTheyDoTheLongWay) {
    const Gathered direct = replaceAndGather(false, GetParam().groupObserver);
    const Gathered longWay = replaceAndGather(true, GetParam().groupObserver);
    // Equality covers the order inside each list, so a path that gathers the right entities in
    // another order fails. The sizes below then need checking for one run only.
    EXPECT_EQ(direct, longWay);
    ASSERT_EQ(direct.collected.size(), 9u);
    EXPECT_EQ(direct.collected[0].size(), 8u) << "every entity holds a position";
    EXPECT_EQ(direct.collected[1].size(), 6u) << "those with a name or without the flag";
    EXPECT_EQ(direct.collected[2].size(), 4u) << "only those with a name";
    EXPECT_EQ(direct.updates, GetParam().groupObserver ? direct.replacements : 0);
}

INSTANTIATE_TEST_SUITE_P(Ecs, ReplacementsReachCollectors,
                         ::testing::Values(ReplacementSetup{"CollectorsAlone", false},
                                           ReplacementSetup{"BesideAGroupObserver", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
