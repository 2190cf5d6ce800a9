/*
 * Builds entities through GameElementFactory and checks their components, the order in which these
 * were added, and the views that come with them. The fixture wires the factory to real contexts, a
 * holder that gives the scene nodes, a view pool and a template library, and each test reads the
 * result back from the contexts. Element and booster views come from the pool when one is waiting
 * under the type's name and are otherwise built from a template. Exact component counts guard
 * against extra components, and in the element context they include the Index that every element
 * gets. Grid and position tests compare spawn points with values worked out from the bounds.
 */
#include "game/core/elements/boat_element_view.h"
#include "game/core/elements/boat_slot_controller.h"
#include "game/core/elements/boat_slot_view.h"
#include "game/core/elements/booster_view_controller.h"
#include "game/core/elements/cat_element_view.h"
#include "game/core/elements/element_holder.h"
#include "game/core/elements/element_visual.h"
#include "game/core/elements/follow_camera.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/elements/pet_element_view.h"
#include "game/core/elements/pool_service.h"
#include "game/core/elements/view_template_library.h"
#include "game/core/elements/wall_controller.h"
#include "game/core/elements/wall_element_view.h"

#include "engine/core/node.h"
#include "engine/di/container.h"
#include "engine/rx/reactive_collection.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/scheduler.h"
#include "game/core/configuration/boat_configuration.h"
#include "game/core/configuration/element_configuration.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/configuration/spawner_configuration.h"
#include "game/core/ecs/ecs_context_handler.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace {

/// Records the order in which components are added to entities of one context (one single-component group per
/// component of interest; joining a group means the component was just added).
template <class TEntity> class AdditionOrder : public engine::ecs::IGroupObserver {
public:
    // Only additions made after this point are seen, so a test must create the recorder before it
    // calls the factory. The indices select what is recorded; other components leave no trace in
    // the order and are caught by the component counts.
    template <class TContext> AdditionOrder(TContext& context, std::vector<int> indices) {
        for (int index : indices) {
            auto& group = context.getGroup(engine::ecs::Matcher::AllOf({index}));
            group.addObserver(this);
            m_groups.push_back({&group, index});
        }
    }
    // The groups belong to the context and live on after this object, so they must not keep a
    // pointer to it.
    ~AdditionOrder() override {
        for (auto& g : m_groups)
            g.group->removeObserver(this);
    }
    // Each group watches one component, so the group's address tells which one was added; the
    // unnamed index argument is not needed.
    void onEntityAdded(engine::ecs::GroupBase& group, engine::ecs::Entity& entity, int, const void*) override {
        for (auto& g : m_groups)
            if (g.group == &group)
                order[&entity].push_back(g.index);
    }
    // Looking up an entity that was never recorded yields an empty list, so a comparison fails
    // normally instead of crashing.
    std::map<const engine::ecs::Entity*, std::vector<int>> order;

private:
    struct Entry {
        engine::ecs::GroupBase* group;
        int index;
    };
    std::vector<Entry> m_groups;
};

// Keeps the bare pointers it is handed, so tests can check identity: null means that the factory
// never set the value.
struct RecordingCamera final : IFollowCamera {
    const engine::core::Node* target = nullptr;
    const BoxVolume* confiner = nullptr;
    void SetFollowTarget(const engine::core::Node* t) override { target = t; }
    void SetConfiner(const BoxVolume* v) override { confiner = v; }
};

// The template key is the type's name, so Cat asks for the template "Cat". The pool tests use the
// same name as the pool key.
std::shared_ptr<const ElementConfiguration> element(ElementType type) {
    auto e = std::make_shared<ElementConfiguration>();
    e->elementType = type;
    e->elementViewTemplate = std::string(toString(type));
    e->elementPhysicsConfiguration = std::make_shared<ElementPhysicsConfiguration>();
    return e;
}

// Gives every listed type an amount of 2. An empty list makes a level without elements, enough for
// tests that need only the configuration object.
std::shared_ptr<const LevelConfiguration> level(std::vector<ElementType> types) {
    auto l = std::make_shared<LevelConfiguration>();
    l->level = 3;
    for (ElementType t : types) {
        auto le = std::make_shared<LevelElementConfiguration>();
        le->elementConfiguration = element(t);
        le->amount = 2;
        l->levelElements.push_back(le);
    }
    return l;
}

// Members are destroyed from the bottom up: the factory goes first, then the templates, the pool
// and the holder with their views, and the scheduler last. The scheduler must stay at the top
// because views are built with a reference to it.
struct FactoryFixture : ::testing::Test {
    engine::tasks::Scheduler scheduler;
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    engine::di::Container container;
    std::shared_ptr<ElementHolder> holder = std::make_shared<ElementHolder>();
    std::shared_ptr<PoolService> pool = std::make_shared<PoolService>();
    std::shared_ptr<LazyResolve<IEcsContextHandler>> handlerHandle = std::make_shared<LazyResolve<IEcsContextHandler>>();
    std::shared_ptr<LazyResolve<ElementHolder>> holderHandle = std::make_shared<LazyResolve<ElementHolder>>();
    std::shared_ptr<ViewTemplateLibrary> templates = ViewTemplateLibrary::CreateDefault(scheduler);
    std::shared_ptr<BoatConfiguration> boatConfiguration = std::make_shared<BoatConfiguration>();
    std::unique_ptr<GameElementFactory> factory;

    void SetUp() override {
        handlerHandle->WithInstance(handler);
        holderHandle->WithInstance(holder);
        factory = makeFactory(ViewTemplateLibrary::kBoatKey);
    }
    // Only the boat's template key varies; all else is shared with the fixture's own factory, so
    // both write into the same contexts and use the same pool. The list of spawner assets is left
    // empty.
    std::unique_ptr<GameElementFactory> makeFactory(std::string boatKey) {
        return std::make_unique<GameElementFactory>(container, handlerHandle, holderHandle, templates,
                                                    std::move(boatKey),
                                                    std::vector<std::shared_ptr<const SpawnerConfigurationSO>>{},
                                                    boatConfiguration, pool);
    }
    // Copies the pointers out in the group's order. Tests index into the result by creation order,
    // so they rely on the group keeping that order.
    std::vector<ElementEntity*> spawners() {
        std::vector<ElementEntity*> out;
        for (ElementEntity* e : contexts.element->getGroup(ElementMatcher::Spawner()))
            out.push_back(e);
        return out;
    }
};

using EL = ElementComponentsLookup;
using GL = GameComponentsLookup;

TEST_F(FactoryFixture, SpawnElementAddsExactlyItsComponentsInOrderWithAHiddenView) {
    AdditionOrder<ElementEntity> order(*contexts.element, {EL::Name, EL::View, EL::ElementType, EL::ElementFactory,
                                                           EL::SpawningInProgress});
    ElementEntity* cat = factory->SpawnElement(*element(ElementType::Cat_PIRATE));
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(order.order[cat], (std::vector<int>{EL::Name, EL::View, EL::ElementType, EL::ElementFactory,
                                                  EL::SpawningInProgress}));
    EXPECT_EQ(cat->componentCount(), 6) << "those five and the Index every element gets";
    EXPECT_EQ(cat->name().Value, "Cat_PIRATE");
    EXPECT_EQ(cat->elementType().Value, ElementType::Cat_PIRATE);
    EXPECT_EQ(cat->elementFactory().Value, factory.get());
    BaseElementView* view = cat->view().Value;
    // The checked cast shows that the template made a pet view and not just some base view.
    ASSERT_NE(dynamic_cast<PetElementView*>(view), nullptr);
    EXPECT_FALSE(view->IsShown()) << "shown only when the spawn completes";
    EXPECT_EQ(view->parent(), &holder->ElementTargetTransform());
}

TEST_F(FactoryFixture, SpawnElementReusesPooledViewsOfItsTypeOldestFirst) {
    const auto cat = element(ElementType::Cat);
    BaseElementView* first = factory->SpawnElement(*cat)->view().Value;
    BaseElementView* second = factory->SpawnElement(*cat)->view().Value;
    // The odd scale marks this view. Finding it again after the round trip shows that neither
    // pooling nor reuse resets the visual part.
    first->ChangeSize(0.4f);
    // The order of these two calls is the order in which the views must come out again: first in,
    // first out.
    pool->PutIntoPool("Cat", first);
    pool->PutIntoPool("Cat", second);

    // The pool holds only cat views here, so this request must build a new one and leave both
    // where they are.
    BaseElementView* dog = factory->SpawnElement(*element(ElementType::Dog))->view().Value;
    EXPECT_NE(dog, first);
    EXPECT_NE(dog, second);
    EXPECT_EQ(pool->PooledCount("Cat"), 2u) << "a dog does not take a cat's view";

    BaseElementView* again = factory->SpawnElement(*cat)->view().Value;
    EXPECT_EQ(again, first) << "the view pooled first is used first";
    EXPECT_EQ(again->parent(), &holder->ElementTargetTransform());
    EXPECT_FALSE(again->IsShown());
    EXPECT_FLOAT_EQ(again->Visual()->scale.x, 0.4f) << "used as it was pooled";
    // The second reuse empties the pool, so a further cat would have to be built from its
    // template.
    EXPECT_EQ(factory->SpawnElement(*cat)->view().Value, second);
    EXPECT_EQ(pool->PooledCount("Cat"), 0u);
}

TEST_F(FactoryFixture, UnknownViewTemplateStillBuildsAViewOfTheElement) {
    // Works on a copy, as the helper returns a configuration that is const. Only the template name
    // changes, to one the library does not hold, while the type stays Panda.
    auto odd = std::make_shared<ElementConfiguration>(*element(ElementType::Panda));
    odd->elementViewTemplate = "panda_special";
    BaseElementView* view = factory->SpawnElement(*odd)->view().Value;
    auto* pet = dynamic_cast<PetElementView*>(view);
    ASSERT_NE(pet, nullptr);
    // The unknown template name is not lost: the view built in its place uses it as its clip.
    EXPECT_EQ(pet->CurrentClip(), "panda_special");
}

TEST_F(FactoryFixture, PlayerBoatGetsItsComponentsANewViewAndTheCamera) {
    auto camera = std::make_shared<RecordingCamera>();
    // Bound under the interface as well, which is the type a caller can ask for without knowing
    // this recorder.
    container.bind<RecordingCamera>().fromInstance(camera).to<IFollowCamera>();
    // Moved away from the origin, so that the Position component checked below can only have come
    // from this node.
    holder->PlayerPosition().position = {1.0f, 0.0f, -3.0f};
    const auto lvl = level({ElementType::Cat});
    AdditionOrder<ElementEntity> order(*contexts.element,
                                       {EL::Name, EL::View, EL::Position, EL::PlayerMarker, EL::ElementFactory,
                                        EL::LevelConfiguration, EL::BoatConfiguration});
    factory->SpawnPlayerControlElement(lvl);

    const auto& boats = GetEntitiesWithPlayerMarker(*contexts.element, "Player");
    ASSERT_EQ(boats.size(), 1u);
    ElementEntity* boat = boats.front();
    EXPECT_EQ(order.order[boat], (std::vector<int>{EL::Name, EL::View, EL::Position, EL::PlayerMarker,
                                                   EL::ElementFactory, EL::LevelConfiguration,
                                                   EL::BoatConfiguration}));
    // The seven components listed above and the Index.
    EXPECT_EQ(boat->componentCount(), 8);
    EXPECT_EQ(boat->name().Value, "Player");
    EXPECT_EQ(boat->position().Value, (engine::Vector3{1.0f, 0.0f, -3.0f}));
    EXPECT_EQ(boat->levelConfiguration().Value, lvl);
    EXPECT_EQ(boat->boatConfiguration().Value, boatConfiguration);
    auto* view = dynamic_cast<BoatElementView*>(boat->view().Value);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parent(), &holder->PlayerPosition());
    EXPECT_EQ(view->BoatSlotController().Slots().size(), ViewTemplateLibrary::kDefaultBoatSlots);
    // The camera must follow the new boat view itself, not the fixed node that the view hangs
    // under.
    EXPECT_EQ(camera->target, view);
    EXPECT_EQ(camera->confiner, &holder->BoxCollider());
}

TEST_F(FactoryFixture, BoatTemplateThatIsNoBoatIsAFaultAndWithoutCameraTheBoatIsStillMade) {
    // The key leads to a valid template, but one that makes a cat view, so the failure comes from
    // the kind of view and not from a missing template.
    auto wrong = makeFactory("Cat");
    EXPECT_THROW(wrong->SpawnPlayerControlElement(level({})), std::logic_error);
    // The kind of view has to be settled before an entity is left in the context; otherwise a boat
    // without a usable view would remain there after the throw.
    EXPECT_EQ(contexts.element->count(), 0u) << "nothing half made";
    factory->SpawnPlayerControlElement(level({})); // no camera bound: fine
    EXPECT_EQ(GetEntitiesWithPlayerMarker(*contexts.element, "Player").size(), 1u);
}

TEST_F(FactoryFixture, BoatSlotsBecomeSlotEntities) {
    factory->SpawnPlayerControlElement(level({}));
    auto* boatView = dynamic_cast<BoatElementView*>(
        GetEntitiesWithPlayerMarker(*contexts.element, "Player").front()->view().Value);
    // Any seat would do, but index 2 needs a default boat with at least three slots.
    BoatSlotView& seat = *boatView->BoatSlotController().Slots()[2];
    ElementEntity* slot = factory->SpawnBoatSlot(seat);
    EXPECT_EQ(slot->view().Value, &seat);
    EXPECT_TRUE(slot->isBoatSlot());
    // View, the BoatSlot flag and the Index; a seat gets no name, type or position of its own.
    EXPECT_EQ(slot->componentCount(), 3);
}

TEST_F(FactoryFixture, InitRulesMakesTheLevelEntityWithFreshValuesAndTheLevelLast) {
    const auto lvl = level({ElementType::Cat});
    // LevelConfiguration comes last for a reason: whoever reacts to its arrival then finds the
    // other eight components already in place.
    AdditionOrder<GameEntity> order(*contexts.game, {GL::WallController, GL::Tick, GL::ScoreAmount, GL::ReactiveScore,
                                                     GL::ReactiveRules, GL::HealthReactive, GL::ElementFactory,
                                                     GL::CurrentTutorials, GL::LevelConfiguration});
    factory->InitRules(lvl);
    // Works because InitRules has run just once so far; after the second call below, two entities
    // match and the test switches to getEntities.
    GameEntity* entity = contexts.game->getGroup(GameMatcher::LevelConfiguration()).getSingleEntity();
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(order.order[entity], (std::vector<int>{GL::WallController, GL::Tick, GL::ScoreAmount, GL::ReactiveScore,
                                                     GL::ReactiveRules, GL::HealthReactive, GL::ElementFactory,
                                                     GL::CurrentTutorials, GL::LevelConfiguration}));
    // Exactly the nine recorded components: unlike elements, a game entity gets no Index.
    EXPECT_EQ(entity->componentCount(), 9);
    EXPECT_EQ(entity->wallController().Value, &holder->WallController());
    EXPECT_EQ(entity->tick().Value, 0);
    EXPECT_EQ(entity->scoreAmount().Value, 0);
    // Asserted before the value is read, because the component holds a pointer that could be null.
    ASSERT_NE(entity->reactiveScore().Value, nullptr);
    EXPECT_EQ(entity->reactiveScore().Value->value(), 0);
    ASSERT_NE(entity->healthReactive().Value, nullptr);
    EXPECT_EQ(entity->healthReactive().Value->value(), 0);
    ASSERT_NE(entity->reactiveRules().Value, nullptr);
    EXPECT_EQ(entity->reactiveRules().Value->size(), 0u);
    EXPECT_TRUE(entity->currentTutorials().Value.empty());
    EXPECT_EQ(entity->levelConfiguration().Value, lvl);

    factory->InitRules(lvl); // a second scene's level entity gets its own values
    std::vector<GameEntity*> levels;
    contexts.game->getGroup(GameMatcher::LevelConfiguration()).getEntities(levels);
    ASSERT_EQ(levels.size(), 2u);
    // Each level entity must own a separate score object, or points scored in one would show up in
    // the other.
    EXPECT_NE(levels[0]->reactiveScore().Value, levels[1]->reactiveScore().Value);
}

TEST_F(FactoryFixture, WallsBecomeWallEntitiesInOrder) {
    factory->SpawnWalls();
    std::vector<ElementEntity*> walls;
    contexts.element->getGroup(ElementMatcher::Wall()).getEntities(walls);
    const auto& views = holder->WallController().Walls();
    // Compared with the views first, and only then with the number 4, so the loop below can index
    // both lists with the same i.
    ASSERT_EQ(walls.size(), views.size());
    ASSERT_EQ(walls.size(), 4u);
    for (std::size_t i = 0; i < walls.size(); ++i) {
        ElementEntity* w = walls[i];
        EXPECT_EQ(w->view().Value, views[i]);
        // The normal is stored in a component of its own as well, equal to what the wall's view
        // reports.
        EXPECT_EQ(w->normal().Value, views[i]->Normal());
        EXPECT_FLOAT_EQ(w->bounce().Value, 1.0f);
        EXPECT_FLOAT_EQ(w->repelForce().Value, 5.0f);
        EXPECT_TRUE(w->isCollisiable());
        EXPECT_TRUE(w->isObstacle());
        // View, Normal, Bounce, RepelForce, the three flags Wall, Collisiable and Obstacle, and
        // the Index. Walls get neither a name nor a position component.
        EXPECT_EQ(w->componentCount(), 8);
    }
}

TEST_F(FactoryFixture, SpawnersCarryTheirConfiguration) {
    auto asset = std::make_shared<SpawnerConfigurationSO>();
    asset->basicSpawnPosition = {1.0f, 0.0f, 2.0f};
    asset->spawnReloadTicks = 300;
    asset->startedTicks = 10;
    asset->readyOnStart = false;
    // Overrides two values only. The start tick has no override here, so it still comes from the
    // asset: 50 replaces 300 and true replaces false, but the tick stays 10.
    auto overridden = std::make_shared<SpawnerConfiguration>();
    overridden->spawnerConfigurationSO = asset;
    overridden->overrideSpawnReloadTicks = 50;
    overridden->overrideReadyOnStart = true;
    // Shares the asset with the first one, so the asset's own values showing up here prove that
    // the overrides did not write into it.
    auto plain = std::make_shared<SpawnerConfiguration>();
    plain->spawnerConfigurationSO = asset;
    factory->SpawnSpawners({overridden, plain});

    const auto made = spawners();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->neededTicks().Value, 50);
    EXPECT_EQ(made[0]->tick().Value, 10);
    EXPECT_EQ(made[0]->spawnPoint().Value, (engine::Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_TRUE(made[0]->isSpawnerReady());
    EXPECT_EQ(made[0]->elementFactory().Value, factory.get());
    EXPECT_EQ(made[1]->neededTicks().Value, 300);
    EXPECT_FALSE(made[1]->isSpawnerReady());
    EXPECT_EQ(made[1]->componentCount(), 6) << "Tick, SpawnPoint, NeededTicks, ElementFactory, Spawner, Index";
}

TEST_F(FactoryFixture, DynamicSpawnersFormAGridOnTheShrunkBounds) {
    // The offset of 2 shrinks the bounds to x from -8 to 8 and z from -18 to 18. 16 / 5 = 3.2
    // gives 3 gaps and 4 columns, and 36 / 5 = 7.2 gives 7 gaps and 8 rows. The gaps are then
    // stretched to about 5.33 and 5.14, so the outer points lie on the bounds and no gap is below
    // the minimum distance.
    factory->GenerateDynamicSpawners(2.0f, 5.0f, 1000, -10.0f, 10.0f, -20.0f, 20.0f);
    const auto made = spawners();
    ASSERT_EQ(made.size(), 32u) << "4 columns × 8 rows";
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 8; ++j) {
            // Columns form the outer loop and rows the inner one, so spawner 9 is column 1, row 1.
            const ElementEntity* s = made[static_cast<std::size_t>(i * 8 + j)];
            const engine::Vector3 p = s->spawnPoint().Value;
            EXPECT_NEAR(p.x, -8.0f + 16.0f * static_cast<float>(i) / 3.0f, 1e-4f) << i << "," << j;
            EXPECT_NEAR(p.z, -18.0f + 36.0f * static_cast<float>(j) / 7.0f, 1e-4f) << i << "," << j;
            EXPECT_EQ(p.y, 0.0f);
            EXPECT_EQ(s->neededTicks().Value, 1000);
            // The counter starts at 0 of 1000, yet the spawner is ready, so its first spawn need
            // not wait for the reload.
            EXPECT_EQ(s->tick().Value, 0);
            EXPECT_TRUE(s->isSpawnerReady());
        }
    }
}

TEST_F(FactoryFixture, DynamicSpawnerEdgeCases) {
    struct Case {
        const char* name;
        // An offset of 10 takes all of x, from -10 + 10 = 0 to 10 - 10 = 0, and no spawner may
        // appear although z still has 20 left. A distance of zero or less has no meaningful number
        // of gaps, while 100 exceeds both 16 and 36, leaves no gap and so gives a single point.
        float wallOffset, minDistance;
        std::size_t count;
    };
    const Case cases[] = {
        {"offset eats the width", 10.0f, 5.0f, 0},
        {"offset just leaves nothing", 10.0f, 1.0f, 0},
        {"zero distance", 2.0f, 0.0f, 0},
        {"negative distance", 2.0f, -3.0f, 0},
        {"distance beyond both extents", 2.0f, 100.0f, 1},
    };
    for (const Case& c : cases) {
        // Removes the spawners of the previous row, so each count belongs to its own case.
        handler->ClearContext();
        factory->GenerateDynamicSpawners(c.wallOffset, c.minDistance, 1000, -10.0f, 10.0f, -20.0f, 20.0f);
        const auto made = spawners();
        ASSERT_EQ(made.size(), c.count) << c.name;
        // Without a gap there is nothing to spread over, so the point stays on the lower corner of
        // the shrunk bounds, -10 + 2 and -20 + 2, and not in the middle.
        if (c.count == 1) {
            EXPECT_EQ(made[0]->spawnPoint().Value, (engine::Vector3{-8.0f, 0.0f, -18.0f})) << "at (xMin, 0, zMin)";
        }
    }
}

TEST_F(FactoryFixture, PlacesSpawnersByTypeOnTheHolderBounds) {
    struct Case {
        XSpawnerType x;
        // The Y type chooses the place along world z, since the field lies flat and the y
        // coordinate stays 0.
        YSpawnerType y;
        engine::Vector3 expected;
    };
    // Default holder: x in [-5, 5], z in [-8, 8].
    const Case cases[] = {
        {XSpawnerType::LEFT, YSpawnerType::TOP, {-5.0f, 0.0f, 8.0f}},
        {XSpawnerType::RIGHT, YSpawnerType::UPPER_MIDDLE, {5.0f, 0.0f, 4.0f}},
        {XSpawnerType::MIDDLE, YSpawnerType::LOWER_MIDDLE, {0.0f, 0.0f, -4.0f}},
        {XSpawnerType::LEFT, YSpawnerType::BOTTOM, {-5.0f, 0.0f, -8.0f}},
        {static_cast<XSpawnerType>(7), static_cast<YSpawnerType>(9), {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        RuntimeSpawnerConfiguration configuration;
        configuration.xSpawnerType = c.x;
        configuration.ySpawnerType = c.y;
        // The two middle rows lie half way between the centre and an edge: 8 / 2 = 4 for the upper
        // one and -4 for the lower. Values outside the enums, 7 and 9 here, fall back to 0 on
        // their axis.
        EXPECT_EQ(factory->PreparePosition(configuration), c.expected);
    }
}

TEST_F(FactoryFixture, StatisticEntitiesOnePerLevelElement) {
    factory->InitStatistic(*level({ElementType::Cat, ElementType::Dog}));
    for (ElementType t : {ElementType::Cat, ElementType::Dog}) {
        StatisticEntity* s = GetEntityWithStatisticsElementType(*contexts.statistic, t);
        ASSERT_NE(s, nullptr) << toString(t);
        // Counts what has been completed so far, so it starts at 0 whatever amount the level asks
        // for.
        EXPECT_EQ(s->completedAmount().Value, 0);
        EXPECT_TRUE(s->isLevelStatistic());
        // The element type, the completed amount and the level flag; statistic entities carry no
        // Index.
        EXPECT_EQ(s->componentCount(), 3);
    }
    EXPECT_EQ(contexts.statistic->count(), 2u);
}

TEST_F(FactoryFixture, BehavioursLinkTheirElements) {
    ElementEntity* parrot = factory->SpawnElement(*element(ElementType::Parrot));
    IBehaviourCreator& creator = *factory;
    ElementEntity* behaviour = creator.CreateElementBehaviour(*parrot);
    ASSERT_NE(behaviour, parrot);
    EXPECT_TRUE(behaviour->isBehaviour());
    EXPECT_EQ(behaviour->specialIndex().Value, parrot->index().Value);
    // Both sides store the other's Index value, so either can be found from the other by a lookup,
    // as the next line does.
    EXPECT_EQ(parrot->specialIndex().Value, behaviour->index().Value);
    EXPECT_EQ(GetEntityWithIndex(*contexts.element, parrot->specialIndex().Value), behaviour);

    // The event is an entity in the game context and names its two elements by index only. The
    // receiver 42 goes in as given, with no element made for it here.
    GameEntity* event = factory->GenerateBehaviour(parrot->index().Value, 42);
    EXPECT_TRUE(event->isBehaviour());
    EXPECT_EQ(event->senderIndexElement().Value, parrot->index().Value);
    EXPECT_EQ(event->receiverIndexElement().Value, 42);
    EXPECT_EQ(event->componentCount(), 3);
}

TEST_F(FactoryFixture, BoostersWaitUnplacedAndTheirViewsArePooledByType) {
    // Passes null for the first argument, so the booster must be created without relying on it.
    ElementEntity* booster = factory->GenerateBooster(nullptr, BoosterType::MAGNET);
    EXPECT_EQ(booster->name().Value, "MAGNET");
    EXPECT_TRUE(booster->hasBoosterData());
    EXPECT_EQ(booster->elementFactory().Value, factory.get());
    EXPECT_TRUE(booster->isSpawningInProgress());
    EXPECT_FALSE(booster->hasElementType()) << "a booster has no element type";
    // The name, the booster data, the factory, the spawning flag and the Index. There is no view
    // or position yet; the view is requested separately below.
    EXPECT_EQ(booster->componentCount(), 5);

    BoosterViewController* view = factory->SpawnBoosterView(BoosterType::MAGNET);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsShown());
    // Uses the booster type's name as the key, which must match the key that SpawnBoosterView
    // looks under.
    pool->PutIntoPool("MAGNET", view);
    EXPECT_EQ(factory->SpawnBoosterView(BoosterType::MAGNET), view) << "reused from the pool";
    EXPECT_NE(factory->SpawnBoosterView(BoosterType::HEALTH), view);
}

TEST_F(FactoryFixture, PooledBoosterViewOfTheWrongKindYieldsNothingAndLeavesThePool) {
    // A cat view put under a booster's key: the pool accepts it, so the kind can only be checked
    // when the view is taken out.
    auto& stray = holder->ElementTargetTransform().emplaceChild<CatElementView>("stray", &scheduler);
    pool->PutIntoPool("ARMOR", &stray);
    EXPECT_EQ(factory->SpawnBoosterView(BoosterType::ARMOR), nullptr);
    // The unusable view must not go back under the key, or each later request would draw it again
    // and get nothing.
    EXPECT_EQ(pool->PooledCount("ARMOR"), 0u);
    BoosterViewController* next = factory->SpawnBoosterView(BoosterType::ARMOR);
    ASSERT_NE(next, nullptr) << "the next request builds a proper view";
    // Both are cast to their common base, so the comparison is between addresses of the same type.
    EXPECT_NE(static_cast<BaseElementView*>(next), static_cast<BaseElementView*>(&stray));
}

TEST_F(FactoryFixture, OperationsOutsideAGameSceneFailInTheHandle) {
    // The handle never gets an instance. The factory can still be built with it, and the error
    // comes only when an operation needs the context.
    auto unbound = std::make_shared<LazyResolve<IEcsContextHandler>>();
    GameElementFactory orphan(container, unbound, holderHandle, templates, ViewTemplateLibrary::kBoatKey, {},
                              boatConfiguration, pool);
    EXPECT_THROW(orphan.GenerateBehaviour(0, 1), std::logic_error);
}

} // namespace
