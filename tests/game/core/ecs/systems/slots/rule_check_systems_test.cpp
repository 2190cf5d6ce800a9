/*
 * Checks how a boat's load is judged against the level's rule. One system compares the load once
 * enough elements are seated and sets the positive or negative outcome; the other looks at a
 * partial load and fails it early with a forced attack. Both skip a boat that is already positive,
 * and the tests clear its flags between cases.
 */
#include "game/core/ecs/systems/slots/check_progressive_elements_system.h"
#include "game/core/ecs/systems/slots/collected_elements_system.h"

#include "slots_fixture.h"

namespace game::testing {
namespace {

using T = ElementType;

struct RuleCheckTest : SlotsFixture {
    CollectedElementsSystem collected{lazy};
    CheckProgressiveElementsSystem progressive{lazy};
};

struct RuleCase {
    const char* name;
    std::vector<T> rule;
    std::vector<T> carried;
    bool positive;
    bool negative;
};

TEST_F(RuleCheckTest, ComparesTheCarriedTypesWithTheRuleOnceEnoughAreSeated) {
    // Order does not matter, counts do: three cats reach the size of the rule Cat, Cat, Dog but
    // lack the dog. For the rule Cat, a dog and a cat pass, since the cat is covered.
    const RuleCase cases[] = {
        {"same types in another order", {T::Cat, T::Cat, T::Dog}, {T::Cat, T::Dog, T::Cat}, true, false},
        {"one type too many", {T::Cat, T::Cat, T::Dog}, {T::Cat, T::Cat, T::Cat}, false, true},
        {"not enough seated yet", {T::Cat, T::Cat, T::Dog}, {T::Cat, T::Dog}, false, false},
        {"extras beyond the rule are ignored", {T::Cat}, {T::Dog, T::Cat}, true, false},
        {"an empty rule is fulfilled at once", {}, {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reactiveRules->clear();
        for (T t : c.rule) reactiveRules->add(configuration(t));
        std::vector<ElementEntity*> slots;
        for (T t : c.carried) slots.push_back(seated(t));
        int resets = 0;
        // Subscribed after the rule is filled, so the clear() at the start of the case is not
        // counted.
        auto subscription = reactiveRules->observeReset().subscribe([&](const auto&) { ++resets; });

        collected.execute();

        EXPECT_EQ(boat->isPositiveRule(), c.positive);
        EXPECT_EQ(boat->isNegativeRule(), c.negative);
        // A fulfilled rule empties the rule strip, with a notification even when it was empty already.
        EXPECT_EQ(resets, c.positive ? 1 : 0);
        EXPECT_EQ(reactiveRules->empty(), c.positive || c.rule.empty());

        // Ended here because the callback refers to this case's counter, which goes out of scope,
        // and the next clear() may notify.
        subscription.dispose();
        boat->isPositiveRule(false);
        boat->isNegativeRule(false);
        for (ElementEntity* s : slots) {
            carried(*s)->destroy();
            s->destroy();
        }
    }
}

TEST_F(RuleCheckTest, BoatWithAnOutcomeOrWithoutLevelIsNotComparedAgain) {
    reactiveRules->add(configuration(T::Cat));
    seated(T::Dog);
    // A dog would fail the Cat rule, so a negative flag that stays off shows that the comparison
    // was skipped.
    boat->isPositiveRule(true);
    collected.execute();
    EXPECT_FALSE(boat->isNegativeRule());

    boat->isPositiveRule(false);
    level->RemoveCollectRules();
    collected.execute();
    EXPECT_FALSE(boat->isNegativeRule());
}

TEST_F(RuleCheckTest, ProgressiveCheckFailsAtTheFirstElementTheRuleDoesNotAskFor) {
    struct Case {
        const char* name;
        std::vector<T> carried;
        bool fails;
    } cases[] = {
        {"right so far", {T::Cat, T::Dog}, false},
        {"a dog during a cat rule", {T::Cat, T::Hamster}, true},
        {"one dog too many", {T::Dog, T::Dog}, true},
    };
    // Set once: a failed check leaves the rule in place for the next case.
    setRule({T::Cat, T::Cat, T::Dog});
    // A rule of two cats and one dog accepts Cat, Dog as a part of itself, but has no place for a
    // hamster and none for a second dog.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ElementEntity*> slots;
        for (T t : c.carried) slots.push_back(seated(t));
        progressive.execute();
        EXPECT_EQ(boat->isForceAttack(), c.fails);
        EXPECT_EQ(boat->isNegativeRule(), c.fails);
        boat->isForceAttack(false);
        boat->isNegativeRule(false);
        for (ElementEntity* s : slots) {
            carried(*s)->destroy();
            s->destroy();
        }
    }
}

TEST_F(RuleCheckTest, ProgressiveCheckWaitsForAFreeBoatAndARule) {
    seated(T::Dog);
    setRule({});
    progressive.execute();
    EXPECT_FALSE(boat->isNegativeRule());

    // The dog would now fail, but the boat's positive outcome holds the check back.
    setRule({T::Cat});
    boat->isPositiveRule(true);
    progressive.execute();
    EXPECT_FALSE(boat->isForceAttack());
}

} // namespace
} // namespace game::testing
