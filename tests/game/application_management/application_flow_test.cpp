// The application's navigation: the state machine's entries and their log lines, the commands and their patterns
// in the loading state, and how a pattern waits for its scene.
#include "log_capture.h"
#include "manual_clock.h"

#include "engine/tasks/scheduler.h"
#include "game/application_management/application_command_service.h"
#include "game/application_management/loading_screen_pattern_state.h"
#include "game/scene_management/i_scene_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::tasks::Task;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Loads nothing: each load waits until the test says how it ends.
class FakeSceneService final : public ISceneService {
public:
    // How a waiting load ends: the scene is published, the load finishes without publishing it, or
    // it throws a cancellation. Pending keeps it waiting.
    enum class Outcome { Pending, Publish, EndWithoutScene, Cancel };

    explicit FakeSceneService(engine::tasks::Scheduler& scheduler) : m_scheduler(scheduler) {}

    std::string ActiveScene() const override { return {}; }
    void SetActiveScene(const std::string&) override {}
    engine::rx::Observable<std::string> OnSceneLoaded() const override { return loaded.asObservable(); }
    const std::string& LastLoadingSceneName() const override { return m_last; }
    Task<void> LoadScene(std::string sceneName, bool setActive) override {
        // Noted when the call is made, before the load starts to wait, so a test can see the
        // request while the scene is still pending.
        requests.push_back(sceneName + (setActive ? " active" : ""));
        return load(this, sceneName);
    }
    Task<void> LoadPersistentScene(std::string sceneName, bool setActive) override {
        return LoadScene(std::move(sceneName), setActive);
    }
    Task<void> UnloadPersistentScene(std::string) override { return Task<void>::completed(); }
    // Both shortcuts go through LoadScene, so a menu load is noted as "MainMenu active" like any
    // other request.
    Task<void> LoadGameScene(bool setActive) override { return LoadScene("GameMain", setActive); }
    Task<void> LoadMainMenuScene(bool setActive) override { return LoadScene("MainMenu", setActive); }
    void RememberCurrentActiveScene() override {}

    engine::rx::Subject<std::string> loaded;
    // Shared by all loads, so changing it ends each one that is waiting, and a load started later
    // takes the same end until the value changes again.
    Outcome outcome = Outcome::Pending;
    std::vector<std::string> requests;

private:
    // The name is taken by value because a coroutine copies its parameters into its frame; a
    // reference could dangle once the caller has gone on. The service is held by plain pointer and
    // must outlive the load.
    static Task<void> load(FakeSceneService* self, std::string name) {
        auto wait = self->m_scheduler.waitUntil([self] { return self->outcome != Outcome::Pending; });
        co_await wait;
        // Read after the wait, so the value at the moment of resuming decides. EndWithoutScene
        // matches neither test and lets the task finish normally with nothing published.
        if (self->outcome == Outcome::Cancel)
            throw engine::tasks::OperationCanceledException();
        if (self->outcome == Outcome::Publish)
            self->loaded.onNext(name);
    }

    engine::tasks::Scheduler& m_scheduler;
    std::string m_last;
};

/// A state that notes its entries and exits.
struct Journal {
    std::vector<std::string> lines;
};
// Each number makes a separate type, which gives the state machine distinct states from one
// definition.
template <int N> class NotingState final : public IAppState {
public:
    using Inject = engine::di::Inject<Journal>;
    explicit NotingState(std::shared_ptr<Journal> journal) : m_journal(std::move(journal)) {}
    void Enter(std::any payload) override {
        // std::any_cast throws std::bad_any_cast unless the payload is exactly an int, so these
        // states must be entered with an int.
        m_journal->lines.push_back("enter " + std::to_string(N) + " with " + std::to_string(std::any_cast<int>(payload)));
    }
    void Exit() override { m_journal->lines.push_back("exit " + std::to_string(N)); }

private:
    std::shared_ptr<Journal> m_journal;
};

// Wires the navigation as one container would hold it, with a fake scene service and a hand-set
// clock. Exceptions that leave a task are collected in errors, and changes of the loading screen
// in screen.
class ApplicationFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes a shared pointer whose deleter does nothing, so the container can hold a fixture
        // member without ever deleting it. That member must outlive the container, which is why
        // the scheduler is declared before project.
        auto unowned = [](auto* object) {
            return std::shared_ptr<std::remove_pointer_t<decltype(object)>>(object, [](auto*) {});
        };
        project.bind<engine::tasks::Scheduler>().fromInstance(unowned(&scheduler));
        project.bind<Journal>().fromInstance(journal);
        project.bind<FakeSceneService>().to<ISceneService>().fromInstance(scenes);
        // Writes to a log of its own, so that log holds the state machine's lines and a test can
        // count them.
        project.bind<LoadingMenuService>().fromFactory([this](engine::di::Container&) {
            return std::make_shared<LoadingMenuService>(scheduler, quiet.logger);
        });
        project.bind<AppStateFactory>().fromFactory(
            [](engine::di::Container& c) { return std::make_shared<AppStateFactory>(c); });
        project.bind<ApplicationPatternFactory>().fromFactory(
            [](engine::di::Container& c) { return std::make_shared<ApplicationPatternFactory>(c); });
        project.bind<ApplicationStateMachine>().fromFactory([this](engine::di::Container& c) {
            return std::make_shared<ApplicationStateMachine>(c.resolve<AppStateFactory>(), clock, log.logger);
        });
        project.bind<ApplicationCommandService>().to<IApplicationCommandService>().fromFactory(
            [](engine::di::Container& c) {
                return std::make_shared<ApplicationCommandService>(c.resolve<ApplicationPatternFactory>(),
                                                                   c.resolve<ApplicationStateMachine>());
            });
        // Turns an exception that no one awaited into its message, so a test can compare plain
        // text. Without a handler here the failure of a command would not reach the checks.
        scheduler.setUnhandledExceptionHandler([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors.push_back(e.what());
            }
        });
        // The screen list reads as a history: {true} means loading has begun, {true, false} that
        // it has also ended.
        loading = project.resolve<LoadingMenuService>()->OnShowLoadingScreen().subscribe(
            [this](const bool& on) { screen.push_back(on); });
        machine = project.resolve<ApplicationStateMachine>();
    }
    // Moves the scheduler by n frames of a sixtieth of a second. Waiting tasks go on only here, so
    // a test must call it after changing an outcome.
    void frames(int n) {
        for (int f = 0; f < n; ++f)
            scheduler.tick(1.0 / 60.0, 1.0 / 60.0);
    }

    engine::tasks::Scheduler scheduler;
    engine::di::Container project;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<FakeSceneService> scenes = std::make_shared<FakeSceneService>(scheduler);
    std::shared_ptr<testing::ManualClock> clock = std::make_shared<testing::ManualClock>();
    testing::LogCapture log;
    testing::LogCapture quiet;
    std::shared_ptr<ApplicationStateMachine> machine;
    std::vector<std::string> errors;
    std::vector<bool> screen;
    // Declared last and so destroyed first, which ends the subscription before the screen list it
    // writes to is gone.
    engine::rx::ScopedDisposable loading;
};

// Three entries into two state types: the instance of the first is used again, yet each entry is
// still logged and published.
TEST_F(ApplicationFlowTest, EachStateIsMadeOnceAndEveryEntryIsLoggedAndPublished) {
    std::vector<IAppState*> published;
    // Raw pointers are kept so that instances can be compared by identity. Subscribing delivers
    // the current state at once, which is null before the first entry.
    engine::rx::ScopedDisposable subscription =
        machine->OnCurrentStateChanged().subscribe([&](const auto& state) { published.push_back(state.get()); });
    ASSERT_THAT(published, ElementsAre(nullptr)) << "nothing entered yet";

    clock->realtime = 1.5;
    machine->Enter<NotingState<1>>(10);
    machine->Enter<NotingState<1>>(11);
    machine->Enter<NotingState<2>>(12);
    EXPECT_EQ(machine->CreatedStates(), 2u);
    // Entering the state that is already current still exits it first, hence "exit 1" between the
    // two entries of state 1.
    EXPECT_THAT(journal->lines, ElementsAre("enter 1 with 10", "exit 1", "enter 1 with 11", "exit 1", "enter 2 with 12"));
    // The null received on subscribing plus three entries make four values.
    ASSERT_EQ(published.size(), 4u);
    EXPECT_EQ(published[1], published[2]) << "re-entering publishes the same instance again";
    EXPECT_NE(published[2], published[3]);
    const std::string name = engine::di::typeName<NotingState<1>>();
    EXPECT_EQ(log.lines().at(0), "warning START ENTER INTO " + name + "  TIME FROM STARTUP 1.5");
    EXPECT_EQ(log.lines().at(1), "warning FINISH ENTER INTO " + name + "  TIME FROM STARTUP 1.5");
    EXPECT_EQ(log.lines().size(), 6u) << "a START and a FINISH line for every entry";
}

TEST_F(ApplicationFlowTest, TheLoadingStateRefusesAPayloadThatIsNotAPattern) {
    // The payload type is not checked at compile time, and the call itself returns. The refusal
    // comes out of the task and reaches the fixture's handler.
    machine->Enter<LoadingScreenPatternState>(std::string("a level"));
    frames(3);
    EXPECT_THAT(errors, ElementsAre("Application pattern is null"));
    // The screen has been turned on before the payload is refused, and nothing turns it off again
    // in this run.
    EXPECT_THAT(screen, ElementsAre(true)) << "the run ends without the end of loading";
    EXPECT_NE(dynamic_cast<LoadingScreenPatternState*>(machine->CurrentState().get()), nullptr)
        << "the state stays current";
}

// One way for the scene load to end, whether the loading screen must then be switched off, and the
// error messages expected.
struct SceneWaitCase {
    const char* name;
    FakeSceneService::Outcome outcome;
    bool completes;
    std::vector<std::string> errors;
};

void PrintTo(const SceneWaitCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PatternSceneWaitTest : public ApplicationFlowTest, public ::testing::WithParamInterface<SceneWaitCase> {};

TEST_P(PatternSceneWaitTest, TheMenuPatternEndsWithItsSceneLoad) {
    auto commands = project.resolve<IApplicationCommandService>();
    commands->ShowMainMenu(MenuType::StoreMenu);
    frames(2);
    EXPECT_THAT(scenes->requests, ElementsAre("MainMenu active")) << "the menu scene whatever the menu asked for";
    // Published by hand while the load is still pending. The wait compares scene names, so
    // "GameMain" must leave the screen history at a single true.
    scenes->loaded.onNext("GameMain"); // another scene does not end the wait
    frames(5);
    EXPECT_THAT(screen, ElementsAre(true));

    // Until now the load was pending. The frames that follow let it resume and take the end this
    // case asks for.
    scenes->outcome = GetParam().outcome;
    frames(5);
    // A second entry in the history means that the pattern ran to its end; after a failed or
    // cancelled load only the first true is there.
    EXPECT_EQ(screen.size() == 2, GetParam().completes);
    EXPECT_EQ(errors, GetParam().errors);
    // The next command still works.
    scenes->outcome = FakeSceneService::Outcome::Publish;
    // A load that failed or was cancelled must not block the navigation, so a second command is
    // run with a load that publishes its scene.
    commands->ShowMainMenu(MenuType::MainMenu);
    frames(6);
    // Only the last value is compared, since the entries before it differ from case to case.
    EXPECT_EQ(screen.back(), false);
}

// A load that ends without its scene is reported as an error naming the scene, while a cancelled
// load ends silently. Neither switches the loading screen off.
INSTANTIATE_TEST_SUITE_P(
    Loads, PatternSceneWaitTest,
    ::testing::Values(SceneWaitCase{"SceneLoads", FakeSceneService::Outcome::Publish, true, {}},
                      SceneWaitCase{"LoadEndsWithoutTheScene", FakeSceneService::Outcome::EndWithoutScene, false,
                                    {"Scene 'MainMenu' was not loaded"}},
                      SceneWaitCase{"LoadOvertakenByANewerOne", FakeSceneService::Outcome::Cancel, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game
