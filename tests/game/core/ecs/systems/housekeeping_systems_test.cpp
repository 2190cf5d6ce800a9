// The per-frame housekeeping: tick counting and pausing, joystick input, the level-start reset and the
// connection watch.
#include "game/core/ecs/systems/input_system.h"
#include "game/core/ecs/systems/no_internet_connection_system.h"
#include "game/core/ecs/systems/spawner_tick_system.h"
#include "game/core/ecs/systems/tick_system.h"
#include "game/core/ecs/systems/waiting_player_movement_system.h"
#include "game/core/game/internet_connection_service.h"
#include "game/core/game/pause_service.h"
#include "game/core/ui/i_game_ui_controller.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Counts the start screens and keeps the SetActive calls in order, so a test can check hide before
// show; the other calls have no effect.
struct RecordingUi final : IGameUIController {
    int startedScreens = 0;
    std::vector<bool> activeCalls;
    void ShowDamage(engine::Vector3, int) override {}
    void ShowCoin(engine::Vector3, int) override {}
    void ShowStartedScreen() override { ++startedScreens; }
    void ShowRuleTutorial(const std::string&) override {}
    void ShowWinEffect() override {}
    void SetActive(bool active) override { activeCalls.push_back(active); }
};

// Keeps the payloads alive after the request, so a test can call their actions later, as the popup
// would.
struct RecordingPopups final : INoInternetPopupService {
    std::vector<std::shared_ptr<NoInternetConnectionPayload>> requests;
    void ShowNoInternetPopup(std::shared_ptr<NoInternetConnectionPayload> payload) override {
        requests.push_back(std::move(payload));
    }
};

// Nothing runs until a test adds systems. They execute in the order added, which decides whether a
// system meets a Tick in the frame it is counted or one frame later.
struct HousekeepingFixture : ::testing::Test {
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    std::shared_ptr<LazyResolve<IEcsContextHandler>> lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    engine::di::Container container;
    std::shared_ptr<PauseService> pause;
    std::shared_ptr<InternetConnectionService> internet = std::make_shared<InternetConnectionService>();
    std::shared_ptr<RecordingUi> ui = std::make_shared<RecordingUi>();
    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
    engine::ecs::Systems systems;

    void SetUp() override {
        lazy->WithInstance(handler);
        // Built after `lazy` has received its handler, and bound before a system is constructed
        // from the container.
        pause = std::make_shared<PauseService>(lazy);
        container.bind<PauseService>().fromInstance(pause);
        container.bind<InternetConnectionService>().fromInstance(internet);
        container.bind<RecordingUi>().to<IGameUIController>().fromInstance(ui);
        container.bind<RecordingPopups>().to<INoInternetPopupService>().fromInstance(popups);
    }

    // Construct runs only for systems that take something from the container, and before the
    // system joins the list. The caller gets the system back to call its methods directly.
    template <class T> std::shared_ptr<T> add() {
        auto system = std::make_shared<T>(*lazy);
        if constexpr (std::is_base_of_v<IConstructable, T>)
            system->Construct(container);
        systems.add(system);
        return system;
    }
    void frame() {
        systems.execute();
        // Cleanup follows the whole execute pass. Input entities are removed there, so the systems
        // of the frame can still read them.
        systems.cleanup();
    }
    // The tests tell the level from other game entities by its Tick and LevelConfiguration
    // components; a null configuration is enough, because only its presence counts here.
    GameEntity* level() {
        GameEntity* e = handler->CreateEntity<GameEntity>();
        e->AddTick(0);
        e->AddLevelConfiguration(nullptr);
        return e;
    }
    ElementEntity* boat() {
        ElementEntity* e = handler->CreateEntity<ElementEntity>();
        e->AddPlayerMarker("Player");
        e->isMovable(true);
        e->AddBoatConfiguration(nullptr);
        return e;
    }
    // Each call makes a new entity, so several inputs can be waiting in one frame.
    void input(engine::Vector2 v) { handler->CreateEntity<InputEntity>()->AddInputVector(v); }
};

TEST_F(HousekeepingFixture, PauseHoldsTheTickAndTickSystemsWhilePlainSystemsKeepRunning) {
    add<TickSystem>();
    add<NoInternetConnectionSystem>(); // triggered by Tick
    add<InputSystem>();                // plain, every frame
    GameEntity* lvl = level();
    ElementEntity* player = boat();
    internet->SetReachable(false);

    frame();
    frame();
    EXPECT_EQ(lvl->tick().Value, 2);
    EXPECT_EQ(popups->requests.size(), 2u) << "one request per tick while offline";

    // The pause is held in the name of this object, so ResumeGame has to get the same address that
    // PauseGame got.
    struct Holder final : IPauseTrigger {
    } holder;
    pause->PauseGame(&holder);
    input({0.5f, -1.0f});
    frame();
    frame();
    EXPECT_EQ(lvl->tick().Value, 2) << "a paused level does not tick";
    EXPECT_EQ(popups->requests.size(), 2u) << "tick-triggered systems wait";
    EXPECT_EQ(player->movementDirection().Value, (engine::Vector2{0.5f, -1.0f})) << "input still steers";

    pause->ResumeGame(&holder);
    frame();
    EXPECT_EQ(lvl->tick().Value, 3) << "counting goes on from the same value";
    EXPECT_EQ(popups->requests.size(), 3u);
}

TEST_F(HousekeepingFixture, TickWithoutLevelEntityDoesNothing) {
    add<TickSystem>();
    // Has a pause flag but neither Tick nor LevelConfiguration; the tick system must not take it
    // for the level or give it a Tick.
    GameEntity* other = handler->CreateEntity<GameEntity>();
    other->isPause(true);
    EXPECT_NO_THROW(frame());
    EXPECT_FALSE(other->hasTick());
}

TEST_F(HousekeepingFixture, TheNewestInputSteersTheBoatAndEveryInputIsConsumed) {
    add<InputSystem>();
    ElementEntity* player = boat();
    ElementEntity* anchored = handler->CreateEntity<ElementEntity>(); // a player marker that cannot move
    anchored->AddPlayerMarker("Player");

    input({0.0f, 0.0f}); // the joystick shown as the finger goes down
    input({0.0f, 1.0f});
    input({2.0f, 0.0f}); // the last drag before the frame, used as it comes, length included
    frame();
    EXPECT_EQ(player->movementDirection().Value, (engine::Vector2{2.0f, 0.0f})) << "only the newest input counts";
    EXPECT_FALSE(anchored->hasMovementDirection());
    EXPECT_EQ(contexts.input->count(), 0u) << "every input entity is consumed in the cleanup";

    frame();
    EXPECT_EQ(player->movementDirection().Value, (engine::Vector2{2.0f, 0.0f})) << "no input keeps the course";

    // The reverse of the first frame: there the zero came first and was overridden, here it comes
    // last and counts. A zero vector is a real command to stop, not a missing input.
    input({0.5f, 0.5f});
    input({0.0f, 0.0f}); // the finger lifted before the frame
    frame();
    EXPECT_EQ(player->movementDirection().Value, (engine::Vector2{0.0f, 0.0f})) << "a release stops the boat";
}

TEST_F(HousekeepingFixture, InputWithoutBoatIsStillConsumed) {
    add<InputSystem>();
    input({1.0f, 1.0f});
    frame();
    EXPECT_EQ(contexts.input->count(), 0u);
}

TEST_F(HousekeepingFixture, LevelStartStopsTheBoatShowsTheStartScreenOnce) {
    add<WaitingPlayerMovementSystem>();
    GameEntity* lvl = level();
    ElementEntity* player = boat();
    // The boat starts with a course other than zero, so the stop can be seen. The second flagged
    // entity below has no LevelConfiguration and checks that the flag alone is not enough.
    player->AddMovementDirection({0.3f, 0.4f});
    lvl->isWaitingBeforeUserInput(true);
    GameEntity* notALevel = handler->CreateEntity<GameEntity>();
    notALevel->isWaitingBeforeUserInput(true);

    frame();
    EXPECT_EQ(player->movementDirection().Value, (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(ui->startedScreens, 1);
    EXPECT_FALSE(lvl->isWaitingBeforeUserInput());
    EXPECT_TRUE(notALevel->isWaitingBeforeUserInput()) << "only the level entity waits for the player";

    player->ReplaceMovementDirection({1.0f, 0.0f}); // the player steers
    frame();
    EXPECT_EQ(player->movementDirection().Value, (engine::Vector2{1.0f, 0.0f})) << "later frames do nothing";
    EXPECT_EQ(ui->startedScreens, 1);

    lvl->isWaitingBeforeUserInput(true); // the next set-up
    frame();
    EXPECT_EQ(ui->startedScreens, 2);
    EXPECT_EQ(player->movementDirection().Value, (engine::Vector2{0.0f, 0.0f}));
}

TEST_F(HousekeepingFixture, LevelStartWithoutBoatOrInterfaceStillClearsTheFlag) {
    // Nothing is bound in this container and the world has no boat, so the system has neither a
    // screen to show nor a course to reset; clearing the flag must not depend on either.
    engine::di::Container empty;
    WaitingPlayerMovementSystem system(*lazy);
    system.Construct(empty);
    GameEntity* lvl = level();
    lvl->isWaitingBeforeUserInput(true);
    system.execute();
    EXPECT_FALSE(lvl->isWaitingBeforeUserInput());
}

TEST_F(HousekeepingFixture, OfflinePopupPausesHidesInterfaceAndResumesWhenOnline) {
    add<TickSystem>();
    add<NoInternetConnectionSystem>();
    GameEntity* lvl = level();

    frame();
    EXPECT_TRUE(popups->requests.empty()) << "online: no popup";

    internet->SetReachable(false);
    frame();
    ASSERT_EQ(popups->requests.size(), 1u);
    // The payload hands out callables: the first pair of parentheses fetches one, the second runs
    // it. The reference stays valid because the recorder's list keeps the payload alive.
    const NoInternetConnectionPayload& payload = *popups->requests.back();
    EXPECT_TRUE(payload.CheckNoInternetConnection()());

    payload.NoInternetConnectionAction()(); // the popup opens
    EXPECT_TRUE(lvl->isPause());
    EXPECT_EQ(ui->activeCalls, std::vector<bool>{false});
    // The pause holds the Tick, and without a new Tick the watch is not triggered; this keeps an
    // open popup from being requested again every frame.
    frame();
    EXPECT_EQ(popups->requests.size(), 1u) << "paused: no further requests";

    internet->SetReachable(true);
    // The check reads the present state: true while offline, false as soon as the service is
    // reachable again.
    EXPECT_FALSE(payload.CheckNoInternetConnection()());
    payload.InternetEnabledAction()(); // the popup saw the connection come back
    EXPECT_FALSE(lvl->isPause());
    EXPECT_EQ(ui->activeCalls, (std::vector<bool>{false, true}));
}

TEST_F(HousekeepingFixture, ConnectionBackKeepsOtherPauseTriggers) {
    auto watch = add<NoInternetConnectionSystem>();
    GameEntity* lvl = level();
    struct Popup final : IPauseTrigger {
    } pausePopup;
    // Two triggers hold the pause at once, this popup and the watch. When the connection returns,
    // only the watch's own hold is let go, so the level stays paused.
    pause->PauseGame(&pausePopup);
    watch->NoInternetConnection();
    watch->EnabledInternetConnection();
    EXPECT_TRUE(lvl->isPause()) << "the pause popup still holds the game";
}

TEST_F(HousekeepingFixture, OfflineWithoutPopupServiceDoesNotFail) {
    engine::di::Container headless;
    headless.bind<PauseService>().fromInstance(pause);
    headless.bind<InternetConnectionService>().fromInstance(internet);
    auto watch = std::make_shared<NoInternetConnectionSystem>(*lazy);
    watch->Construct(headless);
    // The watch runs before the tick counter here, so it meets a Tick counted in one frame only in
    // the next; the second frame covers that.
    systems.add(watch);
    add<TickSystem>();
    level();
    internet->SetReachable(false);
    EXPECT_NO_THROW(frame());
    EXPECT_NO_THROW(frame());
    EXPECT_TRUE(watch->CheckNoInternetConnection());
}

TEST_F(HousekeepingFixture, SpawnerTicksCountInPlaceWithoutReplacing) {
    add<TickSystem>();
    auto spawnerTicks = std::make_shared<SpawnerTickSystem>(*lazy, nullptr);
    systems.add(spawnerTicks);
    level();
    ElementEntity* spawner = handler->CreateEntity<ElementEntity>();
    spawner->isSpawner(true);
    spawner->AddTick(5);
    ElementEntity* waiting = handler->CreateEntity<ElementEntity>(); // at the cap: no Tick
    waiting->isSpawner(true);
    // Made after the spawner got its Tick, so it starts empty and would gather a Tick that is
    // added or replaced from then on. Over two frames the count goes from 5 to 7 and the collector
    // stays at 0: systems that react to Tick are not woken by spawners.
    auto replaced = contexts.element->createCollector({ElementMatcher::Tick().added()});

    frame();
    frame();
    EXPECT_EQ(spawner->tick().Value, 7);
    EXPECT_FALSE(waiting->hasTick());
    EXPECT_EQ(replaced->count(), 0u) << "nothing reacts to an in-place count";
}

} // namespace
