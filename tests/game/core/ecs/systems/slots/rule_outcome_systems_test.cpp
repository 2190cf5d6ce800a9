/*
 * Plays rules through from decision to reload and checks what is paid, punished and freed.
 * RuleOutcomeWorld builds the level, services and views and runs the systems in a fixed order.
 * Both outcomes take the same path: a comparison marks the boat, the occupied seats play a
 * one-second animation, the seats and then the boat are marked completed, and a completing system
 * issues behaviours, frees the seats and starts the reload. Tests move time on by the seconds they
 * pass to frame() and end the reload themselves with finishReload().
 */
#include "engine/di/container.h"
#include "engine/tasks/scheduler.h"
#include "game/core/configuration/boat_configuration.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/ecs/systems/level/activate_rules_system.h"
#include "game/core/ecs/systems/slots/check_is_boat_slots_completed.h"
#include "game/core/ecs/systems/slots/check_progressive_elements_system.h"
#include "game/core/ecs/systems/slots/collected_elements_system.h"
#include "game/core/ecs/systems/slots/disable_boat_slot_system.h"
#include "game/core/ecs/systems/slots/enable_boat_slot_system.h"
#include "game/core/ecs/systems/slots/negative_complete_boat_behaviour_system.h"
#include "game/core/ecs/systems/slots/negative_rule_boat_behaviour_system.h"
#include "game/core/ecs/systems/slots/positive_complete_boat_behaviour_system.h"
#include "game/core/ecs/systems/slots/positive_rule_boat_behaviour_system.h"
#include "game/core/ecs/systems/slots/slot_links.h"
#include "game/core/elements/boat_element_view.h"
#include "game/core/elements/boat_slot_view.h"
#include "game/core/elements/element_holder.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/elements/pool_service.h"
#include "game/core/elements/vfx_view_controller.h"
#include "game/core/elements/view_template_library.h"
#include "game/core/util/consts.h"
#include "game/core/util/game_random.h"
#include "param_names.h"
#include "recording_sound_service.h"

#include "slots_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using T = ElementType;

/// The world of a level in play: services, the element factory, views that play their delayed actions on a
/// scheduler the test ticks by hand, and the slot systems run in their order in the game.
struct RuleOutcomeWorld : SlotsWorld {
    // Declared before boatView and views, which keep its address, so that it is destroyed after
    // them.
    engine::tasks::Scheduler scheduler;
    engine::di::Container container;
    std::shared_ptr<testing::RecordingSoundService> sound = std::make_shared<testing::RecordingSoundService>();
    std::shared_ptr<LazyResolve<IEcsContextHandler>> sharedLazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    std::unique_ptr<GameElementFactory> factory;
    BoatElementView boatView{"boat", &scheduler};
    // Owns the animal and seat views; the entities get raw pointers, which stay valid as the
    // vector grows.
    std::vector<std::unique_ptr<BaseElementView>> views;

    std::unique_ptr<CollectedElementsSystem> collected;
    std::unique_ptr<PositiveRuleBoatBehaviourSystem> positiveRule;
    std::unique_ptr<NegativeRuleBoatBehaviourSystem> negativeRule;
    std::unique_ptr<CheckIsBoatSlotsCompleted> slotsCompleted;
    std::unique_ptr<PositiveCompleteBoatBehaviourSystem> positiveComplete;
    std::unique_ptr<NegativeCompleteBoatBehaviourSystem> negativeComplete;
    std::unique_ptr<CheckProgressiveElementsSystem> progressive;
    std::unique_ptr<DisableBoatSlotSystem> disable;
    std::unique_ptr<EnableBoatSlotSystem> enable;

    // The last three numbers are the base multiplier, the value at which it stops rising, and its
    // step, as the Tunings cases show: 1, 5 and 1 here.
    explicit RuleOutcomeWorld(BasicGameConfiguration tuning = {1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1, 5, 1}) {
        sharedLazy->WithInstance(handler);
        // The bindings come before the factory and the Construct calls, which are given the
        // container.
        container.bind<GameConfigurationService>().fromInstance(
            std::make_shared<GameConfigurationService>(std::make_shared<BasicGameConfiguration>(tuning)));
        // A fixed seed makes the random choices repeat from run to run.
        container.bind<GameRandom>().fromInstance(std::make_shared<GameRandom>(7));
        container.bind<testing::RecordingSoundService>().to<ISoundService>().fromInstance(sound);
        factory = std::make_unique<GameElementFactory>(
            container, sharedLazy, std::make_shared<LazyResolve<ElementHolder>>(),
            std::make_shared<ViewTemplateLibrary>(scheduler), "boat",
            std::vector<std::shared_ptr<const SpawnerConfigurationSO>>{}, std::make_shared<BoatConfiguration>(),
            std::make_shared<PoolService>());

        level->AddRuleQueue({});
        level->AddRuleMoveCount(0);
        level->AddScoreMultiplier(tuning.baseScoreMultiplier);
        level->AddElementFactory(factory.get());
        boat->AddView(&boatView);

        collected = std::make_unique<CollectedElementsSystem>(lazy);
        positiveRule = std::make_unique<PositiveRuleBoatBehaviourSystem>(lazy);
        negativeRule = std::make_unique<NegativeRuleBoatBehaviourSystem>(lazy);
        slotsCompleted = std::make_unique<CheckIsBoatSlotsCompleted>(lazy);
        positiveComplete = std::make_unique<PositiveCompleteBoatBehaviourSystem>(lazy);
        negativeComplete = std::make_unique<NegativeCompleteBoatBehaviourSystem>(lazy);
        progressive = std::make_unique<CheckProgressiveElementsSystem>(lazy);
        disable = std::make_unique<DisableBoatSlotSystem>(lazy);
        enable = std::make_unique<EnableBoatSlotSystem>(lazy);
        positiveComplete->Construct(container);
        negativeComplete->Construct(container);
    }

    /// One frame of the slot systems, then `seconds` of game time for the views' delayed actions.
    void frame(double seconds = 1.0 / 60.0) {
        // The full comparison runs first, so a full load is decided by it before the early check
        // sees it. The early check runs after the negative rule system, which therefore reacts to
        // a forced attack one frame later.
        collected->execute();
        positiveRule->execute();
        negativeRule->execute();
        slotsCompleted->execute();
        positiveComplete->execute();
        negativeComplete->execute();
        progressive->execute();
        disable->execute();
        enable->execute();
        collected->cleanup();
        // Time moves last: an animation started in this frame already uses up `seconds`, while a
        // flag set at its end is first seen by the systems in the next frame.
        scheduler.tick(seconds, seconds);
    }

    /// An animal as spawned, with its view, factory and score.
    ElementEntity* pet(T type, engine::Vector3 position = {}, int score = 10) {
        ElementEntity* e = animal(type, position);
        auto& view = views.emplace_back(std::make_unique<BaseElementView>(std::string(toString(type)), &scheduler));
        e->AddView(view.get());
        e->AddElementFactory(factory.get());
        e->AddScoreAmount(score);
        return e;
    }

    /// A slot with a seat view, carrying a pet of `type`.
    ElementEntity* seatedPet(T type, int score = 10) {
        // Builds by hand the state that the collecting systems reach after two ticks: linked, the
        // seat in processing, the animal out of the water and neither movable nor collisiable.
        ElementEntity* s = slot();
        s->AddView(views.emplace_back(std::make_unique<BoatSlotView>("seat", &scheduler)).get());
        ElementEntity* e = pet(type, {0.0f, 0.5f, 0.0f}, score);
        e->isInWater(false);
        e->isMovable(false);
        e->isCollisiable(false);
        link(*s, *e);
        s->isWaitingSlot(false);
        s->isSlotInProcessing(true);
        return s;
    }

    ElementEntity* disabledSlot() {
        ElementEntity* s = slot();
        // A disabled seat is not waiting either; tests use it to check that completing a rule
        // doesn't reopen it.
        s->isWaitingSlot(false);
        s->isDisabledSlot(true);
        return s;
    }

    StatisticEntity* statisticOf(T type) {
        StatisticEntity* s = handler->CreateStatisticEntity();
        s->AddStatisticsElementType(type);
        s->AddCompletedAmount(0);
        s->isLevelStatistic(true);
        return s;
    }

    std::vector<GameEntity*> behaviours() {
        // Copied out of the group, because destroying an entity changes the group, which must not
        // happen while it is iterated over.
        std::vector<GameEntity*> out;
        for (GameEntity* g : contexts.game->getGroup(GameMatcher::Behaviour())) out.push_back(g);
        return out;
    }
    void clearBehaviours() {
        for (GameEntity* g : behaviours()) g->destroy();
    }

    /// What the reload countdown does when it runs out.
    static void finishReload(ElementEntity& e) {
        // A failed ASSERT ends this helper only; the calling test goes on.
        ASSERT_TRUE(e.hasReloadCompleteAction());
        // Copied before the component that holds it is removed. Both components are gone when the
        // action runs, so it finds the entity no longer reloading.
        auto action = e.reloadCompleteAction().Value;
        e.RemoveScoreReload();
        e.RemoveReloadCompleteAction();
        action(e);
    }

    // An effect counts as playing when its object is active and its particles run; checks that it
    // has stopped look at the particles alone.
    static bool isPlaying(const VfxViewController& effect) {
        return effect.activeSelf() && effect.ParticleSystem().IsPlaying();
    }
};

struct RuleOutcomeTest : ::testing::Test, RuleOutcomeWorld {};

TEST_F(RuleOutcomeTest, FulfilledRuleOfThreeCatsPaysOutWhenTheAnimationsEnd) {
    // Starts at 2 so that the payout shows which multiplier it uses: 3 cats * 10 points * 2 = 60,
    // while raising it to 3 first would give 90.
    level->ReplaceScoreMultiplier(2);
    setRule({T::Cat, T::Cat, T::Cat});
    StatisticEntity* cats = statisticOf(T::Cat);
    const std::vector<ElementEntity*> slots{seatedPet(T::Cat), seatedPet(T::Cat), seatedPet(T::Cat)};
    std::vector<ElementEntity*> carriedCats;
    // Noted now, since the payout removes the seats' links.
    for (ElementEntity* s : slots) carriedCats.push_back(carried(*s));
    ElementEntity* off = disabledSlot();
    // Created before the frames run, as it gathers changes from then on; one entry means that the
    // rule queue is touched once, by the payout.
    auto queueReplaced = contexts.game->createCollector({GameMatcher::RuleQueue().added()});

    frame(0.5);
    EXPECT_TRUE(boat->isPositiveRule());
    EXPECT_TRUE(reactiveRules->empty());
    for (ElementEntity* s : slots) {
        EXPECT_TRUE(carried(*s)->isDisappear());
        EXPECT_TRUE(isPlaying(static_cast<BoatSlotView*>(s->view().Value)->PositiveVfxEffect()));
        EXPECT_FALSE(s->isSlotIsCompleted()); // half a second in: the animation still runs
    }

    frame(0.5); // one second after the catch: the seats complete
    for (ElementEntity* s : slots) EXPECT_TRUE(s->isSlotIsCompleted());
    // The seats were marked when time moved at the end of this frame, so the boat's completion has
    // to wait for the next.
    EXPECT_TRUE(behaviours().empty());

    frame(); // the boat completes and is paid out
    int score = -1;
    std::vector<std::int64_t> healers;
    // A behaviour here is either the score or a health restore sent by one cat to the boat, and
    // there must be three of the latter.
    for (GameEntity* b : behaviours()) {
        if (b->hasScoreAmount()) {
            EXPECT_EQ(b->senderIndexElement().Value, 0);
            EXPECT_EQ(b->receiverIndexElement().Value, 0);
            score = b->scoreAmount().Value;
        } else {
            EXPECT_TRUE(b->isMakeRestoreHealth());
            EXPECT_EQ(b->receiverIndexElement().Value, boat->index().Value);
            healers.push_back(b->senderIndexElement().Value);
        }
    }
    EXPECT_EQ(score, 3 * 10 * 2);
    ASSERT_EQ(healers.size(), 3u);
    // The cats are flagged for disposal rather than destroyed, so their index can still be read.
    for (ElementEntity* cat : carriedCats) {
        EXPECT_TRUE(cat->isDispose());
        EXPECT_NE(std::find(healers.begin(), healers.end(), cat->index().Value), healers.end());
    }
    EXPECT_EQ(cats->completedAmount().Value, 3);
    EXPECT_EQ(level->scoreMultiplier().Value, 3);
    EXPECT_EQ(level->ruleMoveCount().Value, 1);
    EXPECT_EQ(queueReplaced->count(), 1u);
    EXPECT_EQ(boat->scoreReload().Value, PositiveCompleteBoatBehaviourSystem::kReloadTicks);
    EXPECT_TRUE(isPlaying(boatView.PositiveVfxEffect()));
    for (ElementEntity* s : slots) {
        EXPECT_TRUE(s->isWaitingSlot());
        EXPECT_FALSE(s->isSlotIsCompleted());
        EXPECT_FALSE(s->hasControlledElementIndex());
        EXPECT_FALSE(static_cast<BoatSlotView*>(s->view().Value)->PositiveVfxEffect().ParticleSystem().IsPlaying());
    }
    EXPECT_FALSE(off->isWaitingSlot());
    const auto& catSounds = Consts::Sound::PositiveSounds().at(T::Cat);
    // One sound per cat, picked from the cat's list, so the test accepts any entry of it.
    ASSERT_EQ(sound->sounds.size(), 3u);
    for (const auto& key : sound->sounds)
        EXPECT_NE(std::find(catSounds.begin(), catSounds.end(), key), catSounds.end());

    // The outcome stays on the boat through the reload; the action at its end clears it, so that
    // the next rule can be judged.
    finishReload(*boat);
    EXPECT_FALSE(boat->isPositiveRule());
    EXPECT_FALSE(boat->isSlotIsCompleted());
    EXPECT_FALSE(boatView.PositiveVfxEffect().ParticleSystem().IsPlaying());
}

// The last rule of a won level leaves the rule empty: the free boat fulfils it with empty seats and must still be
// free again after its reload, or it would never take another animal, in this level or the next.
TEST_F(RuleOutcomeTest, AnEmptyRuleFulfilledWithEmptySeatsFreesTheBoatAfterItsReload) {
    setRule({});
    ElementEntity* free = slot();

    // With nothing to seat, the rule is decided in the first frame and completed in the second,
    // without an animation to wait for.
    frame();
    ASSERT_TRUE(boat->isPositiveRule());
    frame();
    ASSERT_TRUE(boat->hasScoreReload()) << "the boat is completed at once and reloads";
    EXPECT_EQ(level->ruleMoveCount().Value, 1);
    finishReload(*boat);
    EXPECT_FALSE(boat->isPositiveRule());
    EXPECT_FALSE(boat->isSlotIsCompleted());
    EXPECT_TRUE(free->isWaitingSlot());
}

TEST_F(RuleOutcomeTest, WrongAnimalFailsTheRuleAtOnceAndThrowsTheBoatsLoadBack) {
    level->ReplaceScoreMultiplier(4);
    setRule({T::Cat, T::Cat, T::Cat});
    ElementEntity* catSlot = seatedPet(T::Cat);
    ElementEntity* dogSlot = seatedPet(T::Dog);
    // With two of three animals seated the full comparison can't decide, which leaves the failure
    // to the early check.
    ElementEntity* freeSlot = slot();
    ElementEntity* off = disabledSlot();
    ElementEntity* cat = carried(*catSlot);
    ElementEntity* dog = carried(*dogSlot);
    // The hamsters test the throwing range of 2.5 from both sides: 2.4 is inside, 2.5 is not.
    ElementEntity* near = pet(T::Hamster, {2.4f, 0.0f, 0.0f});
    ElementEntity* atEdge = pet(T::Hamster, {0.0f, 0.0f, 2.5f});
    auto queueReplaced = contexts.game->createCollector({GameMatcher::RuleQueue().added()});

    frame(); // the dog is noticed at once, though a slot is still free
    EXPECT_TRUE(boat->isForceAttack());
    EXPECT_TRUE(boat->isNegativeRule());

    // This frame's systems see the failure set late in the last one and start a one-second
    // reaction; half of it passes here.
    frame(0.5); // the boat fights, the animals turn angry
    EXPECT_TRUE(isPlaying(boatView.VFXViewController()));
    EXPECT_TRUE(cat->isAngry());
    EXPECT_TRUE(dog->isAngry());

    frame(0.5); // their animations end
    EXPECT_FALSE(cat->isAngry());
    EXPECT_TRUE(catSlot->isSlotIsCompleted());
    EXPECT_FALSE(freeSlot->isSlotIsCompleted());

    frame(); // every enabled slot completes together, then the boat is punished
    EXPECT_FALSE(boat->isForceAttack());
    EXPECT_EQ(boat->scoreReload().Value, NegativeCompleteBoatBehaviourSystem::kReloadTicks);
    EXPECT_FALSE(boatView.VFXViewController().ParticleSystem().IsPlaying());
    EXPECT_EQ(level->scoreMultiplier().Value, 1);
    // A failed rule counts as a move, just like a fulfilled one.
    EXPECT_EQ(level->ruleMoveCount().Value, 1);
    EXPECT_EQ(queueReplaced->count(), 0u); // the same rule stays
    for (ElementEntity* s : {catSlot, dogSlot, freeSlot}) {
        EXPECT_TRUE(s->isWaitingSlot());
        EXPECT_FALSE(s->isSlotInProcessing());
        EXPECT_FALSE(s->isSlotIsCompleted());
        EXPECT_FALSE(s->hasControlledElementIndex());
    }
    EXPECT_FALSE(off->isWaitingSlot());
    EXPECT_FALSE(off->isSlotIsCompleted());

    std::vector<std::int64_t> attackers, exploded;
    // The cat and the dog attack the boat, while the boat throws back its load and the hamster
    // within range.
    for (GameEntity* b : behaviours()) {
        if (b->isMakeAttack()) {
            EXPECT_EQ(b->receiverIndexElement().Value, boat->index().Value);
            attackers.push_back(b->senderIndexElement().Value);
        } else {
            ASSERT_TRUE(b->isExplose());
            EXPECT_EQ(b->senderIndexElement().Value, boat->index().Value);
            exploded.push_back(b->receiverIndexElement().Value);
        }
    }
    // The order in which the group yields its entities is not checked, so both lists are sorted.
    // The expected ones rise as well, because the animals were created in the order cat, dog,
    // near.
    std::sort(attackers.begin(), attackers.end());
    std::sort(exploded.begin(), exploded.end());
    EXPECT_EQ(attackers, (std::vector<std::int64_t>{cat->index().Value, dog->index().Value}));
    EXPECT_EQ(exploded, (std::vector<std::int64_t>{cat->index().Value, dog->index().Value, near->index().Value}));

    // Thrown animals stay out of reach for seats and pull until their own reload ends; without
    // that the boat could catch them again at once.
    for (ElementEntity* e : {cat, dog, near}) {
        EXPECT_FALSE(e->hasControlledElementIndex());
        EXPECT_FALSE(e->isCollectable());
        EXPECT_FALSE(e->isPullable());
        EXPECT_TRUE(e->isShock());
        EXPECT_EQ(e->scoreReload().Value, NegativeCompleteBoatBehaviourSystem::kReloadTicks);
    }
    EXPECT_TRUE(cat->isMovable());
    EXPECT_TRUE(dog->isCollisiable());
    EXPECT_FALSE(atEdge->isShock()); // exactly 2.5 away is not thrown
    EXPECT_TRUE(atEdge->isCollectable());

    finishReload(*dog);
    EXPECT_FALSE(dog->isShock());
    EXPECT_TRUE(dog->isPullable());
    EXPECT_TRUE(dog->isInWater());
    EXPECT_TRUE(dog->isCollectable());
    finishReload(*boat);
    EXPECT_FALSE(boat->isNegativeRule());
    EXPECT_FALSE(boat->isSlotIsCompleted());
}

TEST_F(RuleOutcomeTest, FullBoatWithTheWrongMixFailsWhenItsAnimationsEnd) {
    setRule({T::Cat, T::Dog});
    ElementEntity* a = seatedPet(T::Cat);
    ElementEntity* b = seatedPet(T::Cat);
    collected->execute(); // the full comparison decides first, so the early check stays out of it
    ASSERT_TRUE(boat->isNegativeRule());
    EXPECT_FALSE(boat->isForceAttack());
    // A full second in one frame covers the whole animation; the boat follows in the next frame.
    frame(1.0);
    EXPECT_TRUE(a->isSlotIsCompleted());
    EXPECT_TRUE(b->isSlotIsCompleted());
    frame();
    EXPECT_EQ(boat->scoreReload().Value, NegativeCompleteBoatBehaviourSystem::kReloadTicks);
    EXPECT_TRUE(a->isWaitingSlot());
}

TEST_F(RuleOutcomeTest, AnimationEndingAfterItsEntitiesAreGoneChangesNothing) {
    setRule({T::Cat});
    ElementEntity* s = seatedPet(T::Cat);
    // Starts the animation, whose delayed action is still pending when both entities are destroyed
    // below.
    frame();
    ASSERT_TRUE(boat->isPositiveRule());
    carried(*s)->destroy();
    s->destroy();
    // Here the delayed action fires without its animal and seat; it must neither throw nor
    // complete the boat.
    EXPECT_NO_THROW(frame(1.0));
    EXPECT_NO_THROW(frame());
    EXPECT_FALSE(boat->isSlotIsCompleted());
}

// The level's end frees the seats while their catch still plays: when the animation ends, the seat stays free,
// whichever outcome the catch was for. (A free seat marked completed is never completed again, and a boat that
// waits for it never finishes its rule.)
TEST(RuleOutcome, ACatchEndingAfterItsSeatWasFreedLeavesTheSeatFree) {
    struct Case {
        const char* name;
        T rule;
    };
    // One seated cat fills a rule of one animal: it fulfils the Cat rule and fails the Dog rule.
    for (const Case c : {Case{"fulfilled", T::Cat}, Case{"failed", T::Dog}}) {
        SCOPED_TRACE(c.name);
        RuleOutcomeWorld world;
        world.setRule({c.rule});
        ElementEntity* s = world.seatedPet(T::Cat);
        world.frame(); // decided: the catch plays
        ASSERT_TRUE(world.boat->isPositiveRule() || world.boat->isNegativeRule());
        // Undoes the seat's link and state while almost the whole second of the animation is still
        // to come.
        freeSeatOf(*world.contexts.element, *world.carried(*s));
        world.frame(1.0); // the animation ends
        EXPECT_TRUE(s->isWaitingSlot());
        EXPECT_FALSE(s->isSlotInProcessing());
        EXPECT_FALSE(s->isSlotIsCompleted());
    }
}

// With one animal worth 1 point, the score paid equals the multiplier in force.
struct MultiplierCase {
    const char* name;
    BasicGameConfiguration tuning;
    std::vector<int> scores; // of one rule fulfilled after the other, with one animal scoring 1
};

// GoogleTest finds this function by its name and argument types and prints the case name in place
// of raw bytes.
void PrintTo(const MultiplierCase& c, std::ostream* os) { *os << c.name; }

class ScoreMultiplierTest : public ::testing::TestWithParam<MultiplierCase> {};

struct MultiplierWorld : RuleOutcomeWorld {
    explicit MultiplierWorld(const BasicGameConfiguration& tuning) : RuleOutcomeWorld(tuning) {}

    /// Completes a rule of one animal directly at the payout and returns the score it paid.
    int fulfil() {
        // Skips the decision and the animation by setting the flags they would leave, so that the
        // payout system runs alone.
        ElementEntity* s = seatedPet(T::Cat, 1);
        ElementEntity* cat = carried(*s);
        s->isSlotInProcessing(false);
        s->isSlotIsCompleted(true);
        boat->isPositiveRule(true);
        boat->isSlotIsCompleted(true);
        positiveComplete->execute();
        int score = -1;
        for (GameEntity* b : behaviours())
            if (b->hasScoreAmount()) score = b->scoreAmount().Value;
        clearBehaviours();
        finishReload(*boat);
        cat->destroy();
        s->destroy();
        return score;
    }
};

TEST_P(ScoreMultiplierTest, StepsUpPerFulfilledRuleAndFallsBackOnAFailedOne) {
    const MultiplierCase& c = GetParam();
    MultiplierWorld world(c.tuning);
    // The limit is compared before the step is added: with limit 4 and step 2 the scores are 1, 3,
    // 5, 5, as 3 is still below 4 and 5 no longer is. With limit 3 and step 1 the multiplier stops
    // exactly at 3.
    for (int expected : c.scores) EXPECT_EQ(world.fulfil(), expected);

    // The failed rule puts the multiplier back to its base and adds one move: four fulfilled rules
    // and this one make 5.
    ElementEntity* s = world.seatedPet(T::Dog);
    s->isSlotIsCompleted(true);
    world.boat->isNegativeRule(true);
    world.boat->isSlotIsCompleted(true);
    world.negativeComplete->execute();
    EXPECT_EQ(world.level->scoreMultiplier().Value, c.tuning.baseScoreMultiplier);
    EXPECT_EQ(world.level->ruleMoveCount().Value, static_cast<int>(c.scores.size()) + 1);
}

// The case name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Tunings, ScoreMultiplierTest,
    ::testing::Values(MultiplierCase{"delta1max3", {1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1, 3, 1}, {1, 2, 3, 3}},
                      MultiplierCase{"delta2max4", {1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1, 4, 2}, {1, 3, 5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

/// Play goes on for a moment after a level is won by its deliveries, and the rule picked then may ask for fewer
/// animals than the boat has seats open from the rule before.
struct AfterTheWinCase {
    const char* name;
    std::vector<T> seated; // for the rule Cat, Cat
    bool fulfilled;
};

void PrintTo(const AfterTheWinCase& c, std::ostream* os) { *os << c.name; }

class RuleAfterTheWinTest : public ::testing::TestWithParam<AfterTheWinCase>, public RuleOutcomeWorld {};

TEST_P(RuleAfterTheWinTest, IsDecidedOnItsOwnSeatsAndLeavesTheBoatFree) {
    ActivateRulesSystem activator(lazy);
    level->AddLevelConfiguration(std::make_shared<LevelConfiguration>());
    level->isWinCondition(true);
    std::vector<ElementEntity*> seats;
    for (T type : GetParam().seated) seats.push_back(seatedPet(type));
    const std::vector<ElementEntity*> spare{slot(), slot()}; // open for the rule of four before
    setRule({T::Cat, T::Cat});
    // Runs after the seats exist and the rule is set: the rule asks for two of the four seats, so
    // the two spare ones end up disabled.
    activator.execute();

    // Two seated animals are enough for a rule of two, so the full comparison decides although two
    // more seats were open.
    frame(1.0); // decided; the seats' animations end
    frame();    // the boat completes
    EXPECT_EQ(boat->isPositiveRule(), GetParam().fulfilled);
    EXPECT_EQ(boat->isNegativeRule(), !GetParam().fulfilled);
    ASSERT_TRUE(boat->hasScoreReload()) << "the outcome was played to its end";
    for (ElementEntity* s : seats) {
        EXPECT_TRUE(s->isWaitingSlot());
        EXPECT_FALSE(s->hasControlledElementIndex());
    }
    // Completing reopens the two used seats but must leave the spare ones closed.
    for (ElementEntity* s : spare) {
        EXPECT_TRUE(s->isDisabledSlot());
        EXPECT_FALSE(s->isWaitingSlot());
    }
    finishReload(*boat);
    EXPECT_FALSE(boat->isPositiveRule() || boat->isNegativeRule() || boat->isSlotIsCompleted())
        << "free for the next rule";
}

// Cat, Dog has the right size and the wrong mix, so it takes the failing path.
INSTANTIATE_TEST_SUITE_P(WonLevel, RuleAfterTheWinTest,
                         ::testing::Values(AfterTheWinCase{"fulfilled", {T::Cat, T::Cat}, true},
                                           AfterTheWinCase{"failed", {T::Cat, T::Dog}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
