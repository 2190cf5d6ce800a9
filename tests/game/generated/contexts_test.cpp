/*
 * Checks the component index tables, the contexts, the lookups by component value and the enum
 * names against literal values. The table and enum tests need no entities. The fixture's tests
 * work on a Contexts root of their own: they create entities, change their components and read the
 * result back through accessors and lookup functions. The lookups are expected to follow add,
 * replace, destroy and a full clear with no refresh call in between.
 */
#include "game/generated/contexts.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The order ignores case and compares whole class names, suffix included. ForceAttack (28)
// precedes Force (29) because the latter's class is ForceComponent and "a" sorts before "c". A
// case-sensitive order would put InWater before Initialized, since "W" sorts before "i"; here they
// are 36 and 34.
TEST(ComponentTables, IndicesFollowCaseInsensitiveClassOrder) {
    EXPECT_EQ(ElementComponentsLookup::TotalComponents, 96);
    EXPECT_EQ(GameComponentsLookup::TotalComponents, 62);
    EXPECT_EQ(InputComponentsLookup::TotalComponents, 2);
    EXPECT_EQ(StatisticComponentsLookup::TotalComponents, 17);
    // The constant and the name table are checked separately against the same literal, so a
    // constant that moves without its name, or the reverse, fails.
    struct Case {
        int index;
        int expected;
        const char* name;
        const char* actual;
    };
    const Case cases[] = {
        {ElementComponentsLookup::ForceAttack, 28, "ForceAttack", ElementComponentsLookup::componentNames[28]},
        {ElementComponentsLookup::Force, 29, "Force", ElementComponentsLookup::componentNames[29]},
        {ElementComponentsLookup::InFlight, 33, "InFlight", ElementComponentsLookup::componentNames[33]},
        {ElementComponentsLookup::Initialized, 34, "Initialized", ElementComponentsLookup::componentNames[34]},
        {ElementComponentsLookup::InWater, 36, "InWater", ElementComponentsLookup::componentNames[36]},
        {ElementComponentsLookup::IsFlightable, 37, "IsFlightable", ElementComponentsLookup::componentNames[37]},
        {ElementComponentsLookup::CollisionWithAcceleration, 16, "CollisionWithAcceleration",
         ElementComponentsLookup::componentNames[16]},
        {ElementComponentsLookup::SpawnerIndex, 81, "SpawnerIndex", ElementComponentsLookup::componentNames[81]},
        {ElementComponentsLookup::ScoreAmount, 74, "ScoreAmount", ElementComponentsLookup::componentNames[74]},
        {GameComponentsLookup::ScoreAmount, 48, "ScoreAmount", GameComponentsLookup::componentNames[48]},
        {GameComponentsLookup::Infinity, 24, "Infinity", GameComponentsLookup::componentNames[24]},
        {GameComponentsLookup::InfinityHPTutorial, 25, "InfinityHPTutorial", GameComponentsLookup::componentNames[25]},
        {StatisticComponentsLookup::ScoreAmount, 9, "ScoreAmount", StatisticComponentsLookup::componentNames[9]},
        {StatisticComponentsLookup::LoseCondition, 7, "LoseCondition", StatisticComponentsLookup::componentNames[7]},
        {StatisticComponentsLookup::LosedHP, 8, "LosedHP", StatisticComponentsLookup::componentNames[8]},
        {InputComponentsLookup::InputVector, 0, "InputVector", InputComponentsLookup::componentNames[0]},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.index, c.expected) << c.name;
        EXPECT_STREQ(c.actual, c.name);
    }
    // The type table keeps the real class: slot 29 is named "Force" but holds ForceComponent,
    // while the class in slot 16 has no suffix to drop.
    EXPECT_EQ(ElementComponentsLookup::componentTypes[29], std::type_index(typeid(ForceComponent)));
    EXPECT_EQ(ElementComponentsLookup::componentTypes[16], std::type_index(typeid(CollisionWithAcceleration)));
}

struct ContextsTest : ::testing::Test {
    Contexts contexts; // a private root per test; the shared one is the game's
    // Bound from contexts, so it must stay declared after it: members are initialised in
    // declaration order.
    ElementContext& element = *contexts.element;
};

TEST_F(ContextsTest, SharedInstanceIsCreatedOnceWithContextsInOrder) {
    Contexts& a = Contexts::sharedInstance();
    EXPECT_EQ(&a, &Contexts::sharedInstance());
    auto all = a.allContexts();
    // Fatal on purpose, because the lines below index four elements and would read past the end of
    // a shorter list.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->name(), "Element");
    EXPECT_EQ(all[1]->name(), "Game");
    EXPECT_EQ(all[2]->name(), "Input");
    EXPECT_EQ(all[3]->name(), "Statistic");
}

TEST_F(ContextsTest, GeneratedMembersFollowTheFlagAndValueRules) {
    ElementEntity* e = element.createEntity();
    e->ReplaceRotationAngle(12.5f);
    ASSERT_TRUE(e->hasRotationAngle()) << "replace adds when absent";
    EXPECT_FLOAT_EQ(e->rotationAngle().Value, 12.5f);
    // A flag component has no value to read: the setter takes a bool, and its name is the prefix
    // "is" joined to IsFlightable.
    e->isIsFlightable(true);
    EXPECT_TRUE(e->isIsFlightable());
    e->AddOrbitMovement({1, 0, 2}, 0.5f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(e->orbitMovement().orbitRadius, 3.0f);
    EXPECT_EQ(e->orbitMovement().center, engine::Vector3(1, 0, 2));
    // Compares addresses, so an equal matcher built anew on each call would fail.
    EXPECT_EQ(&ElementMatcher::Position(), &ElementMatcher::Position()) << "matchers are cached";
    EXPECT_EQ(ElementMatcher::Position().toString(), "AllOf(Position)");
}

TEST_F(ContextsTest, IndexLookupsFollowTheEntities) {
    ElementEntity* cat = element.createEntity();
    cat->AddIndex(7);
    cat->AddElementType(ElementType::Cat);
    EXPECT_EQ(GetEntityWithIndex(element, 7), cat);
    EXPECT_EQ(GetEntityWithIndex(element, 8), nullptr);
    EXPECT_TRUE(GetEntitiesWithElementType(element, ElementType::Dog).empty());
    // Replacing the value has to move the entity between groups: the Cat group empties and the Dog
    // group holds it once.
    cat->ReplaceElementType(ElementType::Dog);
    EXPECT_TRUE(GetEntitiesWithElementType(element, ElementType::Cat).empty());
    EXPECT_EQ(GetEntitiesWithElementType(element, ElementType::Dog).size(), 1u);

    ElementEntity* other = element.createEntity();
    EXPECT_THROW(other->AddIndex(7), engine::ecs::EcsError) << "primary key taken";

    cat->destroy();
    EXPECT_EQ(GetEntityWithIndex(element, 7), nullptr);

    auto* stat = contexts.statistic->createEntity();
    stat->AddStatisticsElementType(ElementType::Hamster);
    // This lookup yields one entity or null, while the one for NeededElementType yields a
    // collection, hence the different checks here and after the clear.
    EXPECT_EQ(GetEntityWithStatisticsElementType(*contexts.statistic, ElementType::Hamster), stat);
    auto* pending = contexts.game->createEntity();
    pending->AddNeededElementType(ElementType::Parrot);
    EXPECT_EQ(GetEntitiesWithNeededElementType(*contexts.game, ElementType::Parrot).size(), 1u);

    // Clears through the base contexts, with entities still alive in three of them, so the lookups
    // must drop their entries here as they do for a single destroy.
    for (auto* context : contexts.allContexts()) context->destroyAllEntities();
    EXPECT_EQ(GetEntityWithStatisticsElementType(*contexts.statistic, ElementType::Hamster), nullptr);
    EXPECT_TRUE(GetEntitiesWithNeededElementType(*contexts.game, ElementType::Parrot).empty());
    ElementEntity* again = element.createEntity();
    again->AddIndex(7);
    EXPECT_EQ(GetEntityWithIndex(element, 7), again) << "indexed again after a clear";
}

TEST(Enums, MemberNamesAreKeys) {
    EXPECT_EQ(toString(ElementType::Cat_PIRATE), "Cat_PIRATE");
    EXPECT_EQ(toString(BoosterType::TIME_DELATION), "TIME_DELATION");
    EXPECT_EQ(elementTypeFromString("Parrot"), ElementType::Parrot);
    // Parsing is case-sensitive, and an unknown name gives an empty optional, not an exception.
    EXPECT_FALSE(elementTypeFromString("parrot").has_value());
    EXPECT_EQ(static_cast<int>(ElementType::Panda), 370);
}

} // namespace
