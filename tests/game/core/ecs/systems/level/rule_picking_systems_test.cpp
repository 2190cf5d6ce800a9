// Rule picking (which rule comes next, the last rule, the win) and slot activation.
#include "game/core/configuration/game_configuration.h"
#include "game/core/ecs/systems/level/activate_rules_system.h"
#include "game/core/ecs/systems/level/game_rule_configuration_system.h"
#include "level_test_data.h"

#include "engine/rx/reactive_collection.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testdata;
using ET = ElementType;
using Published = engine::rx::ReactiveCollection<std::shared_ptr<const ElementConfiguration>>;

namespace {

// Both systems and the test work on one set of contexts through the shared handler, which needs
// contexts declared before it. A test calls makeLevel(), puts elements on the water, then calls
// frame() and reads the result from lvl. The published collection is held by the level entity and
// the fixture alike, so a test can subscribe to it directly.
struct RulePickingFixture : ::testing::Test {
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    LazyResolve<IEcsContextHandler> lazy;
    std::unique_ptr<GameRuleConfigurationSystem> picker;
    std::unique_ptr<ActivateRulesSystem> activator;
    GameEntity* lvl = nullptr;
    std::shared_ptr<Published> published = std::make_shared<Published>();

    void SetUp() override {
        // The handler is registered before either system is given lazy, so it is there whenever
        // they resolve it.
        lazy.WithInstance(handler);
        picker = std::make_unique<GameRuleConfigurationSystem>(lazy);
        activator = std::make_unique<ActivateRulesSystem>(lazy);
    }

    /// The level entity as set-up leaves it; the queue is filled last, which is what triggers the picker.
    void makeLevel(std::shared_ptr<LevelConfiguration> configuration, int maxElementsInRule, bool firstRule) {
        // Each call makes a new level entity and points lvl at it; the helpers that read results
        // see only the latest one.
        lvl = handler->CreateEntity<GameEntity>();
        lvl->AddReactiveRules(published);
        lvl->AddLevelConfiguration(configuration);
        lvl->AddMaxElementsInRule(maxElementsInRule);
        lvl->isFirstLevelRule(firstRule);
        std::deque<std::shared_ptr<const GameRule>> queue;
        // The queue shares the rule objects with the configuration, which lets tests identify a
        // queued rule by comparing pointers.
        for (const auto& asset : configuration->gameRules)
            queue.push_back(asset->gameRule);
        lvl->AddRuleQueue(std::move(queue));
    }
    // Creates one entity per unit, so onWater(Cat, 2) makes two entities, each carrying just its
    // type.
    void onWater(ET type, int count = 1) {
        for (int i = 0; i < count; ++i)
            handler->CreateEntity<ElementEntity>()->AddElementType(type);
    }
    // A spawn still to come is a game entity naming the type it needs, not an element entity.
    void pending(ET type) { handler->CreateEntity<GameEntity>()->AddNeededElementType(type); }
    // The picker runs first so that the activator sets the slots for the rule chosen in this same
    // frame.
    void frame() {
        picker->execute();
        activator->execute();
    }
    std::vector<ElementType> activeTypes() const { return typesOf(lvl->activeRules().Value); }
    std::vector<ElementType> publishedTypes() const { return typesOf(published->items()); }
    std::size_t queueSize() const { return lvl->ruleQueue().Value.size(); }
};

// The rule asks for two cats and a dog while the water holds nothing, so only the first-rule flag
// lets it through, and picking clears that flag. The queue keeps both rules but rotates: the dog
// rule is now in front and the chosen one at the back.
TEST_F(RulePickingFixture, FirstRuleIsPublishedEvenWithAnEmptyWater) {
    auto configuration = level({ET::Cat, ET::Dog}, {rule({{ET::Cat, 2}, {ET::Dog, 1}}), rule({{ET::Dog, 2}})});
    makeLevel(configuration, 3, true);
    frame();
    EXPECT_EQ(activeTypes(), (std::vector<ET>{ET::Cat, ET::Cat, ET::Dog}));
    EXPECT_EQ(publishedTypes(), activeTypes());
    EXPECT_FALSE(lvl->isFirstLevelRule());
    ASSERT_EQ(queueSize(), 2u);
    EXPECT_EQ(lvl->ruleQueue().Value.back(), configuration->gameRules[0]->gameRule) << "the chosen rule goes last";
    EXPECT_FALSE(lvl->isLastRule());
    EXPECT_FALSE(lvl->isWinCondition());
}

// With the flag off, rules are checked against the water. Three cats are wanted and two are there,
// so that rule leaves the queue for good; one dog is wanted and one is there, so the second rule
// is taken.
TEST_F(RulePickingFixture, InfeasibleRuleIsDroppedAndTheNextOneTaken) {
    auto configuration = level({ET::Cat, ET::Dog}, {rule({{ET::Cat, 3}}), rule({{ET::Dog, 1}})});
    makeLevel(configuration, 3, false);
    onWater(ET::Cat, 2);
    onWater(ET::Dog);
    frame();
    EXPECT_EQ(activeTypes(), std::vector<ET>{ET::Dog});
    ASSERT_EQ(queueSize(), 1u) << "the cat rule cannot come again this attempt";
    // The dog rule went to the back after being chosen, and as the sole entry it is also the
    // front.
    EXPECT_EQ(lvl->ruleQueue().Value.front(), configuration->gameRules[1]->gameRule);
}

// One cat on the water and one pending make the two the rule needs. If pending spawns were left
// out, the rule would be dropped as infeasible.
TEST_F(RulePickingFixture, PendingSpawnsCountAsAvailable) {
    makeLevel(level({ET::Cat, ET::Dog}, {rule({{ET::Cat, 2}})}), 2, false);
    onWater(ET::Cat);
    pending(ET::Cat);
    frame();
    EXPECT_EQ(activeTypes(), (std::vector<ET>{ET::Cat, ET::Cat}));
    EXPECT_FALSE(lvl->isWinCondition());
}

struct LastRuleCase {
    const char* name;
    // The order of the pairs matters, because entities are created in it and the expected rule
    // follows it: {Dog 1, Cat 3} cut at 2 gives Dog, Cat, although the level lists Cat first.
    std::vector<std::pair<ET, int>> water;
    int maxElementsInRule;
    std::vector<ET> expected;
    // False when the size cut off some of the non-pirates, as with one dog and three cats at size
    // 2. Pirates held back do not make it false.
    bool lastRule;
};

// The level's single rule wants nine cats, which no case supplies, so every case has to fall back
// on a rule built from the remaining elements.
TEST_F(RulePickingFixture, LastRuleIsMadeOfWhatIsLeft) {
    const std::vector<LastRuleCase> cases = {
        {"pirate kept apart while others are left", {{ET::Dog, 2}, {ET::Cat_PIRATE, 1}}, 4, {ET::Dog, ET::Dog}, true},
        {"only pirates: all of them, even past the size",
         {{ET::Cat_PIRATE, 3}},
         2,
         {ET::Cat_PIRATE, ET::Cat_PIRATE, ET::Cat_PIRATE},
         true},
        {"only pirates, more than the boat has seats: as many as it seats",
         {{ET::Cat_PIRATE, 7}},
         2,
         std::vector<ET>(kMaxElementsInRule, ET::Cat_PIRATE),
         true},
        {"cut at the rule size, in counting order", {{ET::Dog, 1}, {ET::Cat, 3}}, 2, {ET::Dog, ET::Cat}, false},
        {"a pirate beside one hamster", {{ET::Cat_PIRATE, 1}, {ET::Hamster, 1}}, 2, {ET::Hamster}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the entities of the previous case, whose leftovers would otherwise be counted as
        // available in this one.
        contexts.Reset();
        makeLevel(level({ET::Cat, ET::Dog, ET::Hamster, ET::Cat_PIRATE}, {rule({{ET::Cat, 9}})}), c.maxElementsInRule,
                  false);
        for (const auto& [type, count] : c.water)
            onWater(type, count);
        frame();
        EXPECT_EQ(activeTypes(), c.expected);
        EXPECT_EQ(lvl->isLastRule(), c.lastRule);
        EXPECT_FALSE(lvl->isWinCondition());
        EXPECT_EQ(queueSize(), 1u) << "the last rule taken out goes back";
    }
}

// The first frame picks the cat rule on the first-rule flag. By the second the flag is gone and
// the water is empty, so the rule is dropped, nothing remains to build a last rule from, and the
// level is won with an empty queue.
TEST_F(RulePickingFixture, NothingLeftWinsAndKeepsThePublishedRuleAndSlots) {
    auto configuration = level({ET::Cat}, {rule({{ET::Cat, 1}})});
    makeLevel(configuration, 1, true);
    ElementEntity* slot = handler->CreateEntity<ElementEntity>();
    slot->isBoatSlot(true);
    frame(); // first rule: Cat
    ASSERT_EQ(activeTypes(), std::vector<ET>{ET::Cat});
    ASSERT_FALSE(slot->isDisabledSlot());

    int resets = 0;
    // Subscribed after the first frame, so the publishing done there is not counted.
    auto subscription = published->observeReset().subscribe([&](const auto&) { ++resets; });
    // Putting the same queue back is what triggers the picker again; its contents do not change.
    lvl->ReplaceRuleQueue(lvl->ruleQueue().Value); // the rule was fulfilled, nothing is on the water
    frame();
    EXPECT_TRUE(lvl->isWinCondition());
    EXPECT_EQ(activeTypes(), std::vector<ET>{ET::Cat});
    EXPECT_EQ(publishedTypes(), std::vector<ET>{ET::Cat});
    EXPECT_EQ(resets, 0) << "nothing is published";
    EXPECT_EQ(queueSize(), 0u);
    EXPECT_FALSE(slot->isDisabledSlot());

    lvl->ReplaceRuleQueue({}); // an empty queue keeps everything as it is
    EXPECT_NO_THROW(frame());
    EXPECT_EQ(activeTypes(), std::vector<ET>{ET::Cat});
    subscription.dispose();
}

TEST_F(RulePickingFixture, RepublishingTheSameRuleStillNotifies) {
    makeLevel(level({ET::Dog}, {rule({{ET::Dog, 1}})}), 1, true);
    frame();
    int resets = 0;
    std::size_t sizeAtLastAdd = 0;
    auto r = published->observeReset().subscribe([&](const auto&) { ++resets; });
    // The size is read inside the callback. A final value of 1 shows the old entry was cleared
    // before the new one was added; appending to it would have given 2.
    auto a = published->observeAdd().subscribe([&](const auto&) { sizeAtLastAdd = published->size(); });
    onWater(ET::Dog);
    // One dog is on the water by now, so the same rule is feasible without the first-rule flag and
    // is picked a second time.
    lvl->ReplaceRuleQueue(lvl->ruleQueue().Value);
    frame();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(sizeAtLastAdd, 1u);
    EXPECT_EQ(publishedTypes(), std::vector<ET>{ET::Dog});
    r.dispose();
    a.dispose();
}

// The cat is missing from the level's own elements, not just from the water. That is reported by
// an exception out of frame(), unlike an infeasible rule, which is quietly dropped.
TEST_F(RulePickingFixture, RuleNamingAnElementTheLevelLacksIsAnError) {
    makeLevel(level({ET::Dog}, {rule({{ET::Cat, 1}})}), 1, true);
    EXPECT_THROW(frame(), std::logic_error);
}

TEST_F(RulePickingFixture, SlotsMatchTheRuleSizeAlsoAfterTheLevelIsWon) {
    makeLevel(level({ET::Cat, ET::Dog}, {rule({{ET::Cat, 2}, {ET::Dog, 1}})}), 3, true);
    std::vector<ElementEntity*> slots;
    for (int i = 0; i < 5; ++i) {
        slots.push_back(handler->CreateEntity<ElementEntity>());
        slots.back()->isBoatSlot(true);
    }
    // Slots 0 and 4 start disabled and the others enabled, so a rule of three has to switch slot 0
    // on and slot 3 off, while slot 4 stays as it was.
    slots[4]->isDisabledSlot(true);
    slots[0]->isDisabledSlot(true);
    frame();
    const std::vector<bool> expected = {false, false, false, true, true};
    for (std::size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(slots[i]->isDisabledSlot(), expected[i]) << "slot " << i;

    // Play goes on for a moment after a win, and the rule picked then is played on its own number of seats.
    lvl->isWinCondition(true);
    // The rule is set by hand and only the activator runs, so the picker has no part in this step.
    // One cat needs one seat, which turns slots 1 and 2 off.
    lvl->ReplaceActiveRules({element(ET::Cat)});
    activator->execute();
    EXPECT_FALSE(slots[0]->isDisabledSlot());
    EXPECT_TRUE(slots[1]->isDisabledSlot());
    EXPECT_TRUE(slots[2]->isDisabledSlot());
}

} // namespace
