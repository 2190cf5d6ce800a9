/*
 * Tests the service that runs the entity systems once per frame, from registration to the end of a
 * scene, and the guard that puts non-finite motion back to rest. The frame tests push numbers into
 * a subject that stands in for the game loop; the service answers each by running execute and then
 * cleanup on what PutSystem registered. Disposing it stops the frames, empties the system buffers
 * and clears the entity contexts. One test starts a whole host instead, to check the real system
 * list and its order.
 */
#include "game/core/ecs/buffered_execute_system.h"
#include "game/core/ecs/game_ecs_service.h"
#include "game/core/ecs/game_systems_initializer.h"
#include "game/core/ecs/motion_guard.h"
#include "game/core/ecs/systems/behaviour/take_damage_system.h"
#include "game/core/ecs/systems/statistic/create_statistics_system.h"

#include "engine/rx/subject.h"
#include "game/host/game_host.h"

#include <filesystem>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

using namespace game;

namespace {

// Members are initialised in this order, and handler is built from contexts, so contexts must stay
// above it.
struct EcsServiceFixture : ::testing::Test {
    Contexts contexts;
    engine::di::Container container;
    engine::rx::Subject<long long> frames;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    std::shared_ptr<LazyResolve<IEcsContextHandler>> lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    std::shared_ptr<GameECSService> service;

    void SetUp() override {
        lazy->WithInstance(handler);
        service = std::make_shared<GameECSService>(container, handler, frames.asObservable());
    }
};

/// Keeps every element it has seen in its buffer, one more each frame.
class ElementKeeper final : public BufferedExecuteSystem<ElementEntity> {
public:
    ElementKeeper(IEcsContextHandler& handler, int capacity) : BufferedExecuteSystem(capacity), _handler(handler) {}
    [[nodiscard]] const std::vector<ElementEntity*>& Kept() const { return Buffer; }

protected:
    // One entity is added per call, so the buffer's size equals the number of frames executed.
    void Execute() override { Buffer.push_back(_handler.CreateEntity<ElementEntity>()); }

private:
    IEcsContextHandler& _handler;
};

TEST_F(EcsServiceFixture, ABufferedSystemExecutesEveryFrameAndItsBufferIsEmptiedAtTearDown) {
    auto keeper = std::make_shared<ElementKeeper>(*handler, 64);
    EXPECT_TRUE(keeper->Kept().empty()) << "the capacity fills nothing";
    service->PutSystem(keeper);
    // Nothing but PutSystem was called, so it must find the tear-down side of a buffered system by
    // itself.
    ASSERT_EQ(service->executeSystems().tearDownSystems().size(), 1u);
    frames.onNext(1);
    frames.onNext(2);
    EXPECT_EQ(keeper->Kept().size(), 2u);
    service->dispose();
    EXPECT_TRUE(keeper->Kept().empty());
}

TEST_F(EcsServiceFixture, ElementIndicesRunFromZeroPerHandler) {
    EXPECT_EQ(handler->CreateEntity<ElementEntity>()->index().Value, 0);
    EXPECT_EQ(handler->CreateEntity<ElementEntity>()->index().Value, 1);
    EXPECT_FALSE(handler->CreateEntity<GameEntity>()->hasComponent(0));
    handler->ClearContext();
    // The contexts are the same objects as before, so numbers used by the first handler must not
    // carry over through them.
    EcsContextHandler nextScene(contexts);
    EXPECT_EQ(nextScene.CreateEntity<ElementEntity>()->index().Value, 0) << "a new scene starts again at 0";
}

TEST_F(EcsServiceFixture, MotionBeyondTheFloatRangeIsPutBackAtRestAndLoggedOnce) {
    std::ostringstream logText;
    auto previous = spdlog::default_logger();
    // The default logger is replaced first and the service made again after it, since the one from
    // SetUp was made under the previous logger.
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("guard", std::make_shared<spdlog::sinks::ostream_sink_st>(logText)));
    service = std::make_shared<GameECSService>(container, handler, frames.asObservable());
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ElementEntity* lost = handler->CreateEntity<ElementEntity>();
    lost->AddPosition({nan, 0.5f, 3.0f});
    lost->AddVelocity(inf);
    lost->AddMovementDirection({nan, nan});
    lost->AddForce({-inf, 1.0f});
    ElementEntity* fine = handler->CreateEntity<ElementEntity>();
    fine->AddPosition({1.0f, 0.0f, 2.0f});
    fine->AddVelocity(3.0f);
    frames.onNext(0);
    EXPECT_EQ(lost->position().Value, (engine::Vector3{0.0f, 0.5f, 3.0f})) << "only the broken coordinate moves";
    EXPECT_EQ(lost->velocity().Value, 0.0f);
    EXPECT_EQ(lost->movementDirection().Value, (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(lost->force().Value, (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(fine->position().Value, (engine::Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(fine->velocity().Value, 3.0f);

    // An element that was sound in one frame may break in a later one, so each frame has to check
    // again.
    fine->ReplaceVelocity(nan);
    frames.onNext(1);
    EXPECT_EQ(fine->velocity().Value, 0.0f);

    // One bad number alone, in each of the components, is found as well.
    ElementEntity* drifting = handler->CreateEntity<ElementEntity>();
    drifting->AddPosition({1.0f, 2.0f, -inf});
    ElementEntity* turning = handler->CreateEntity<ElementEntity>();
    turning->AddPosition({1.0f, 0.0f, 1.0f});
    // Unlike a position, which is repaired per coordinate, a heading or force with one bad part is
    // zeroed whole: (0.5, inf) becomes (0, 0).
    turning->AddMovementDirection({0.5f, inf});
    ElementEntity* pushed = handler->CreateEntity<ElementEntity>();
    pushed->AddForce({nan, 2.0f});
    frames.onNext(2);
    EXPECT_EQ(drifting->position().Value, (engine::Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(turning->movementDirection().Value, (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(turning->position().Value, (engine::Vector3{1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(pushed->force().Value, (engine::Vector2{0.0f, 0.0f}));
    // The default logger is shared by the whole process, and the sink refers to the local logText,
    // so the previous one must be put back before this test returns.
    spdlog::set_default_logger(previous);
    const std::string log = logText.str();
    // The number counts elements, not repairs: four components of lost were broken, yet the line
    // says 1.
    EXPECT_NE(log.find("[Physics] 1 element(s) moved beyond the float range"), std::string::npos) << log;
    // The second search starts one past the first hit; finding nothing shows that the repairs of
    // frames 1 and 2 added no line.
    EXPECT_EQ(log.find("[Physics]", log.find("[Physics]") + 1), std::string::npos) << "one line: " << log;
}

// The guard first sums each component over its holders and looks element by element only when a sum is not
// finite: a bad number must be found wherever it stands alone, and large but finite numbers whose sum overflows
// must be left as they are.
TEST(MotionGuardTest, FindsABadNumberStandingAloneInAnyComponentAndLeavesLargeFiniteOnes) {
    // spoil and check are plain function pointers, so the lambdas below may capture nothing; m is
    // therefore defined inside each lambda that needs it.
    struct Case {
        const char* name;
        void (*spoil)(ElementEntity& e);
        int repaired;
        void (*check)(const ElementEntity& e);
    };
    const Case cases[] = {
        {"position", [](ElementEntity& e) { e.ReplacePosition({1.0f, std::numeric_limits<float>::quiet_NaN(), 2.0f}); },
         1, [](const ElementEntity& e) { EXPECT_EQ(e.position().Value, (engine::Vector3{1.0f, 0.0f, 2.0f})); }},
        {"speed", [](ElementEntity& e) { e.ReplaceVelocity(-std::numeric_limits<float>::infinity()); }, 1,
         [](const ElementEntity& e) { EXPECT_EQ(e.velocity().Value, 0.0f); }},
        {"heading", [](ElementEntity& e) { e.ReplaceMovementDirection({std::numeric_limits<float>::infinity(), 0.5f}); },
         1, [](const ElementEntity& e) { EXPECT_EQ(e.movementDirection().Value, (engine::Vector2{0.0f, 0.0f})); }},
        {"force", [](ElementEntity& e) { e.ReplaceForce({0.5f, std::numeric_limits<float>::quiet_NaN()}); }, 1,
         [](const ElementEntity& e) { EXPECT_EQ(e.force().Value, (engine::Vector2{0.0f, 0.0f})); }},
        {"large finite values only",
         [](ElementEntity& e) {
             const float m = std::numeric_limits<float>::max();
             // Adding two of these already gives infinity, so an overflowing sum alone must not
             // count as a bad number: 0 repairs are expected.
             e.ReplacePosition({m, m, m});
             e.ReplaceForce({m, m});
         },
         0,
         [](const ElementEntity& e) {
             const float m = std::numeric_limits<float>::max();
             EXPECT_EQ(e.position().Value, (engine::Vector3{m, m, m}));
             EXPECT_EQ(e.force().Value, (engine::Vector2{m, m}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Contexts, handler and guard are new for each case, so a value left by one case cannot
        // reach the next.
        Contexts contexts;
        EcsContextHandler handler(contexts);
        // A logger without sinks, so repairs write nothing to the test output.
        MotionGuard guard(*contexts.element, std::make_shared<spdlog::logger>("quiet"));
        // Neighbours hold every component with sane values, and one of them sits among the holders of some only.
        for (int i = 0; i < 3; ++i) {
            ElementEntity* e = handler.CreateEntity<ElementEntity>();
            e->AddPosition({static_cast<float>(i), 0.0f, -2.5f});
            e->AddVelocity(4.0f);
            e->AddMovementDirection({0.0f, 1.0f});
            e->AddForce({-1.0f, 0.0f});
        }
        // This holder of speed alone makes five holders of velocity against four of each other
        // component, so the holder lists do not line up.
        handler.CreateEntity<ElementEntity>()->AddVelocity(2.0f);
        ElementEntity* target = handler.CreateEntity<ElementEntity>();
        target->AddPosition({0.0f, 0.0f, 0.0f});
        target->AddVelocity(1.0f);
        target->AddMovementDirection({1.0f, 0.0f});
        target->AddForce({0.0f, 0.0f});
        // The zero baseline proves that a later count comes from spoil and not from the set-up.
        EXPECT_EQ(guard.Repair(), 0) << "nothing to repair yet";
        c.spoil(*target);
        EXPECT_EQ(guard.Repair(), c.repaired);
        c.check(*target);
        EXPECT_EQ(guard.Repair(), 0) << "repaired once";
    }
}

TEST(GameSystemsInitializerTest, RegistersTheWholeListInKindGroups) {
    const auto data = std::filesystem::temp_directory_path() / "boat_rescue_initializer_test";
    std::filesystem::remove_all(data);
    HostOptions options;
    options.dataDir = data;
    options.online = true;
    GameHost host(options);
    host.start();
    // The test must stop here on failure, because the next line uses the scene container through
    // its pointer.
    ASSERT_TRUE(host.runUntil([&] { return host.sceneContainer() != nullptr; }, 10));
    auto service = host.sceneContainer()->resolve<GameECSService>();
    EXPECT_EQ(service->executeSystems().executeSystems().size(),
              static_cast<size_t>(GameSystemsInitializer::kSystemCount));
    const auto& cleanup = service->cleanupSystems().cleanupSystems();
    ASSERT_EQ(cleanup.size(), 7u);
    EXPECT_NE(dynamic_cast<TakeDamageSystem*>(cleanup[4]), nullptr) << "TakeDamageSystem is fifth of the cleanups";
    EXPECT_NE(dynamic_cast<TakeDamageSystem*>(service->executeSystems().executeSystems()[54]), nullptr)
        << "and 55th in execute order";
    const auto& init = service->initSystems().initializeSystems();
    ASSERT_EQ(init.size(), 1u);
    EXPECT_NE(dynamic_cast<CreateStatisticsSystem*>(init[0]), nullptr);
    host.shutdown();
    std::filesystem::remove_all(data);
}

// Combines three roles in one object, to see that a single PutSystem call serves them all. log is
// not owned and has to be set before the service gets the recorder, since Construct already writes
// through it.
struct Recorder : engine::ecs::IExecuteSystem, engine::ecs::ICleanupSystem, IConstructable {
    std::vector<std::string>* log;
    void Construct(engine::di::Container&) override { log->push_back("construct"); }
    void execute() override { log->push_back("execute"); }
    void cleanup() override { log->push_back("cleanup"); }
};

TEST_F(EcsServiceFixture, EveryFrameRunsExecuteThenCleanupAndDisposeClearsEverything) {
    std::vector<std::string> log;
    auto recorder = std::make_shared<Recorder>();
    recorder->log = &log;
    service->PutSystem(recorder);
    frames.onNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"construct", "execute", "cleanup"}));
    handler->CreateEntity<ElementEntity>();
    // Two different contexts get an entity, so the count check after dispose covers more than one.
    handler->CreateEntity<StatisticEntity>();
    log.clear();
    service->dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup"})) << "one last cleanup at scene end";
    for (auto* context : contexts.allContexts()) EXPECT_EQ(context->count(), 0u) << context->name();
    frames.onNext(2);
    EXPECT_EQ(log.size(), 1u) << "no frames after dispose";
}

} // namespace
