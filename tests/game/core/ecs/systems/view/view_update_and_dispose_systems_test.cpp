// Views follow the simulation; disposed elements give their views back to the pool.
#include "game/core/ecs/systems/view/dispose_system.h"
#include "game/core/ecs/systems/view/view_update_system.h"
#include "game/core/elements/base_element_view.h"
#include "game/core/elements/pool_service.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The two SetUp bindings serve different paths: the systems reach the entities through the lazy
// handle, while DisposeSystem is given the container, in which this same pool instance is bound,
// so a test can look into the pool afterwards. The order of the members matters, because handler
// is built from contexts and so must come after it. Views start as children of scene, so the
// scene's own transform lies between a view's local and world values.
struct ViewSystemsFixture : ::testing::Test {
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    LazyResolve<IEcsContextHandler> lazy;
    engine::di::Container container;
    std::shared_ptr<PoolService> pool = std::make_shared<PoolService>();
    engine::core::Node scene{"Elements"};

    void SetUp() override {
        lazy.WithInstance(handler);
        container.bind<PoolService>().fromInstance(pool);
    }
    BaseElementView* view(const char* name) { return &scene.emplaceChild<BaseElementView>(name, nullptr); }
    // Leaves out the position on purpose: callers add one only when the view has to be placed, and
    // the dispose tests never need it.
    ElementEntity* element(ElementType type, BaseElementView* v) {
        ElementEntity* e = handler->CreateEntity<ElementEntity>();
        e->AddElementType(type);
        e->AddView(v);
        return e;
    }
    // Construct has to come before execute, since it hands the system the container. Each call
    // builds a new system, so no state carries over between calls.
    void dispose() {
        DisposeSystem system(lazy);
        system.Construct(container);
        system.execute();
    }
};

TEST_F(ViewSystemsFixture, ViewsTakeWorldPositionAndFacing) {
    // With the parent shifted and turned, local and world values differ. Written straight into the
    // local position, (1, 0, 2) would end up near (11.87, 0, 1.23) in the world, so the checks
    // below fail unless the system converts through the parent.
    scene.position = {10.0f, 0.0f, 0.0f};
    scene.rotationY = 30.0f;
    ViewUpdateSystem system(lazy);
    BaseElementView* turned = view("turned");
    ElementEntity* a = element(ElementType::Cat, turned);
    a->AddPosition({1.0f, 0.0f, 2.0f});
    a->AddRotationAngle(90.0f);
    BaseElementView* plain = view("plain");
    // This is a local angle, 42 degrees in the world under the scene's 30. The check below reads
    // the local value again, so any write to the rotation would show.
    plain->rotationY = 12.0f;
    element(ElementType::Dog, plain)->AddPosition({-3.0f, 0.5f, 4.0f});
    BaseElementView* wallView = view("wall");
    ElementEntity* wall = handler->CreateEntity<ElementEntity>();
    wall->AddView(wallView);
    wall->AddPosition({50.0f, 0.0f, 50.0f});
    // The wall has a view and a position far from the origin like any movable element, so this
    // flag alone must keep it out of the update.
    wall->isWall(true);
    ElementEntity* noView = handler->CreateEntity<ElementEntity>();
    // The View component is present but holds null. No expectation covers it: the point is that
    // execute() gets past this entity and still places the others.
    noView->AddView(nullptr);
    noView->AddPosition({1.0f, 1.0f, 1.0f});

    system.execute();
    // World values pass through sines and cosines of the parent's angle in float, so exact
    // equality would be too strict.
    const auto near = [](engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude() < 1e-4f; };
    EXPECT_TRUE(near(turned->worldPosition(), {1.0f, 0.0f, 2.0f})) << turned->worldPosition();
    EXPECT_NEAR(turned->worldRotationY(), 90.0f, 1e-4f);
    EXPECT_TRUE(near(turned->forward(), {1.0f, 0.0f, 0.0f})) << "90 degrees turns +Z to +X";
    EXPECT_TRUE(near(plain->worldPosition(), {-3.0f, 0.5f, 4.0f}));
    EXPECT_FLOAT_EQ(plain->rotationY, 12.0f) << "no RotationAngle, no turn";
    EXPECT_TRUE(near(wallView->position, {0.0f, 0.0f, 0.0f})) << "walls are never moved";
}

// A view may sit inside another view's subtree (a seat on the boat): once the boat has moved, views under the seat
// must be placed in the seat's new space, whatever order the elements come in.
TEST_F(ViewSystemsFixture, ViewsInsideAMovedViewFollowItsNewPlace) {
    scene.rotationY = -20.0f;
    ViewUpdateSystem system(lazy);
    BaseElementView* boat = view("boat");
    engine::core::Node& seat = boat->emplaceChild<engine::core::Node>("seat");
    seat.position = {0.0f, 0.0f, 1.5f};
    // The uneven scale means a child's offset must be divided as well as turned back. In the
    // second step the seat stands near (7.45, 0, -3.61): 1.5 along the boat's 75 degree heading
    // from (6, 0, -4).
    seat.scale = {2.0f, 1.0f, 2.0f};
    BaseElementView* before = &seat.emplaceChild<BaseElementView>("before", nullptr);
    BaseElementView* after = &seat.emplaceChild<BaseElementView>("after", nullptr);
    // The elements are created in the order passenger, boat, passenger, so one passenger comes
    // before the boat and one after it.
    ElementEntity* first = element(ElementType::Cat, before);
    first->AddPosition({1.0f, 0.0f, 1.0f});
    ElementEntity* boatEntity = element(ElementType::None, boat);
    boatEntity->AddPosition({0.0f, 0.0f, 0.0f});
    boatEntity->AddRotationAngle(0.0f);
    ElementEntity* last = element(ElementType::Dog, after);
    last->AddPosition({-2.0f, 0.0f, 3.0f});
    // Places everything around an unturned boat at the origin first, so a parent transform kept
    // from this step would be out of date in the next one.
    system.execute();

    boatEntity->ReplacePosition({6.0f, 0.0f, -4.0f});
    boatEntity->ReplaceRotationAngle(75.0f);
    first->ReplacePosition({7.0f, 0.0f, -3.0f});
    last->ReplacePosition({5.0f, 0.0f, -6.0f});
    system.execute();
    const auto near = [](engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude() < 1e-4f; };
    EXPECT_TRUE(near(boat->worldPosition(), {6.0f, 0.0f, -4.0f})) << boat->worldPosition();
    EXPECT_NEAR(boat->worldRotationY(), 75.0f, 1e-4f);
    EXPECT_TRUE(near(after->worldPosition(), {5.0f, 0.0f, -6.0f})) << "after the boat: " << after->worldPosition();
    // The one placed before the boat moved was placed in the seat's old space, as it stood then; the next step
    // puts it right.
    system.execute();
    EXPECT_TRUE(near(before->worldPosition(), {7.0f, 0.0f, -3.0f})) << before->worldPosition();
    EXPECT_TRUE(near(after->worldPosition(), {5.0f, 0.0f, -6.0f})) << after->worldPosition();
}

TEST_F(ViewSystemsFixture, DisposingAnElementTakesItsBehaviourElementAndPoolsTheView) {
    BaseElementView* dogView = view("dog");
    dogView->Show();
    ElementEntity* dog = element(ElementType::Dog, dogView);
    ElementEntity* behaviour = handler->CreateEntity<ElementEntity>();
    behaviour->isBehaviour(true);
    // The link runs both ways, each side holding the other's Index value. Only the dog is flagged
    // for disposal, so the behaviour can go only by way of this link.
    behaviour->AddSpecialIndex(dog->index().Value);
    dog->AddSpecialIndex(behaviour->index().Value);
    ElementEntity* bystander = element(ElementType::Dog, view("other dog"));
    // Read while the entity is alive, because the last check needs the number after the entity has
    // gone.
    const std::int64_t behaviourIndex = behaviour->index().Value;
    dog->isDispose(true);

    dispose();
    // The pointers are used again after disposal: a disposed entity is expected to stay readable
    // and to report itself as not enabled.
    EXPECT_FALSE(dog->isEnabled());
    EXPECT_FALSE(behaviour->isEnabled());
    EXPECT_TRUE(bystander->isEnabled());
    // The pool key is the type's name. The count is 1 and not 2 because the other dog's view must
    // stay where it is.
    EXPECT_EQ(pool->PooledCount("Dog"), 1u);
    EXPECT_FALSE(dogView->IsShown());
    EXPECT_EQ(dogView->parent(), &pool->PoolTransform());
    EXPECT_EQ(GetEntityWithIndex(*contexts.element, behaviourIndex), nullptr);
}

TEST_F(ViewSystemsFixture, PoolKeysFollowTheTypeAndUntypedViewsAreNotPooled) {
    BaseElementView* boosterView = view("booster");
    ElementEntity* booster = handler->CreateEntity<ElementEntity>();
    // This entity has no ElementType, so the key has to come from the booster type instead.
    booster->AddBoosterType(BoosterType::HEALTH);
    booster->AddView(boosterView);
    booster->isDispose(true);
    BaseElementView* pirateView = view("pirate");
    element(ElementType::Cat_PIRATE, pirateView)->isDispose(true);
    BaseElementView* untypedView = view("untyped");
    ElementEntity* untyped = handler->CreateEntity<ElementEntity>();
    untyped->AddView(untypedView);
    untyped->isDispose(true);
    ElementEntity* spawner = handler->CreateEntity<ElementEntity>(); // no view at all
    spawner->isSpawner(true);
    spawner->AddSpecialIndex(9999); // names nobody
    spawner->isDispose(true);

    dispose();
    EXPECT_EQ(pool->PooledCount("HEALTH"), 1u);
    EXPECT_EQ(pool->PooledCount("Cat_PIRATE"), 1u);
    EXPECT_EQ(untypedView->parent(), &scene) << "nothing to pool it under";
    EXPECT_EQ(contexts.element->count(), 0u);
}

TEST_F(ViewSystemsFixture, TwoLinkedElementsBothDisposedGoOnce) {
    BaseElementView* catView = view("cat");
    BaseElementView* parrotView = view("parrot");
    ElementEntity* cat = element(ElementType::Cat, catView);
    ElementEntity* parrot = element(ElementType::Parrot, parrotView);
    // The links form a ring and both ends are flagged. Whichever is handled first may take its
    // partner along, so the partner's own turn must neither destroy it again nor pool its view a
    // second time.
    cat->AddSpecialIndex(parrot->index().Value);
    parrot->AddSpecialIndex(cat->index().Value);
    cat->isDispose(true);
    parrot->isDispose(true);

    EXPECT_NO_THROW(dispose());
    EXPECT_EQ(contexts.element->count(), 0u);
    EXPECT_EQ(pool->PooledCount("Cat"), 1u);
    EXPECT_EQ(pool->PooledCount("Parrot"), 1u) << "a linked element's view goes back to the pool too";
}

} // namespace
