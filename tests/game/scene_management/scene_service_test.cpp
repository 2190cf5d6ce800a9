// The scene service over the engine's scenes: additive loads after unloading what is not persistent, the published
// names, its log lines, failed and overtaken loads.
#include "log_capture.h"

#include "engine/core/scene_manager.h"
#include "engine/tasks/scheduler.h"
#include "game/scene_management/scene_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace game {
namespace {

using engine::tasks::Task;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the scene service frame by frame against a real scene manager and scheduler, and checks
// what it publishes, logs and keeps loaded. A load only starts inside the call; finish() then runs
// frames until its task is done, so assertions about the result come after it. The fixture
// collects published names and log lines over the whole test, and tests clear the log when only
// later lines matter.
class SceneServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"MainMenu", "GameMain", "Hud"})
            scenes.registerScene(name, [] { return std::make_unique<engine::core::Scene>(); });
        // Its factory succeeds and the failure comes from onLoad, so this reaches a later stage of
        // loading than a name that was never registered.
        struct Broken : engine::core::Scene {
            void onLoad() override { throw std::runtime_error("the harbour is flooded"); }
        };
        scenes.registerScene("Broken", [] { return std::make_unique<Broken>(); });
        service.initialize();
        // Subscribed before any load, so the list holds every name published during the test.
        subscription = service.OnSceneLoaded().subscribe([this](const std::string& name) { published.push_back(name); });
    }
    void TearDown() override { service.dispose(); }

    /// One frame: the scene manager's update, then the tasks.
    void frame() {
        // The manager goes first, so a task resumed by the tick sees what this frame's update has
        // done.
        scenes.update();
        scheduler.tick(1.0 / 60.0, 1.0 / 60.0);
    }
    void finish(const Task<void>& task) {
        // The limit of 20 frames turns a task that never ends into a failed assertion instead of a
        // hang. The assertion leaves only this helper, so the calling test carries on after it.
        for (int f = 0; f < 20 && !task.isDone(); ++f)
            frame();
        ASSERT_TRUE(task.isDone());
    }

    testing::LogCapture log;
    engine::core::SceneManager scenes;
    engine::tasks::Scheduler scheduler;
    // Declared after the manager, the scheduler and the log it is given, so it is destroyed before
    // them.
    SceneService service{scenes, scheduler, log.logger};
    std::vector<std::string> published;
    // Comes last so that it is released first, while the list its callback writes to still exists.
    engine::rx::ScopedDisposable subscription;
};

TEST_F(SceneServiceTest, LoadingTheGameUnloadsTheMenuKeepsPersistentScenesAndPublishesOnce) {
    finish(service.LoadPersistentScene("Hud", false));
    finish(service.LoadMainMenuScene(true));
    EXPECT_EQ(service.ActiveScene(), "MainMenu");
    // Drops the lines of the two preparing loads. The published names are kept, which is why all
    // three are expected below.
    log.clear();

    Task<void> load = service.LoadGameScene(true);
    EXPECT_FALSE(load.isDone()) << "a load never finishes within the call";
    finish(load);
    EXPECT_THAT(published, ElementsAre("Hud", "MainMenu", "GameMain"));
    EXPECT_THAT(scenes.loadedSceneNames(), ElementsAre("Hud", "GameMain"));
    // The order is part of the check: the menu is gone before the game is reported as loaded.
    EXPECT_THAT(log.lines(), ElementsAre("info [SceneService] Scene 'MainMenu' unloaded.",
                                         "info [SceneService] Scene 'GameMain' loaded"));
    EXPECT_EQ(service.LastLoadingSceneName(), "GameMain");
    EXPECT_EQ(service.ActiveScene(), "GameMain");
    EXPECT_THAT(service.PersistentScenes(), ElementsAre("Hud"));
}

struct FailedLoadCase {
    const char* name;
    const char* scene;
};

void PrintTo(const FailedLoadCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter on top of the plain fixture, so tests without cases can go on using
// SceneServiceTest itself.
class SceneServiceFailedLoadTest : public SceneServiceTest, public ::testing::WithParamInterface<FailedLoadCase> {};

TEST_P(SceneServiceFailedLoadTest, IsLoggedEndsItsTaskAndLeavesTheServiceUsable) {
    const std::string scene = GetParam().scene;
    finish(service.LoadScene(scene, true));
    EXPECT_THAT(published, IsEmpty());
    EXPECT_FALSE(scenes.isLoaded(scene));
    ASSERT_FALSE(log.lines().empty());
    // Only the first line is fixed; further lines may follow it.
    EXPECT_EQ(log.lines().front(), "error [SceneService] Failed to load scene '" + scene + "'.");

    // A failed load must not block the next one, and the list must then hold the menu alone,
    // without the failed name.
    finish(service.LoadMainMenuScene(true));
    EXPECT_THAT(published, ElementsAre("MainMenu"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneServiceFailedLoadTest,
                         ::testing::Values(FailedLoadCase{"UnknownName", "Atlantis"},
                                           FailedLoadCase{"SceneThatFailsToStart", "Broken"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneServiceTest, ANewerLoadCancelsTheOneUnderWay) {
    Task<void> menu = service.LoadMainMenuScene(true);
    // No frame runs between the two calls, so the first load is still pending when the second
    // replaces it.
    Task<void> game = service.LoadGameScene(true);
    finish(game);
    // A cancelled task counts as done, so finish() accepts it; the checks below tell cancelled
    // from succeeded.
    finish(menu);
    EXPECT_TRUE(menu.isCanceled());
    EXPECT_TRUE(game.isSucceeded());
    EXPECT_THAT(published, ElementsAre("GameMain"));
    EXPECT_THAT(scenes.loadedSceneNames(), ElementsAre("GameMain"));
    EXPECT_THAT(log.linesWith("cancelled"),
                ElementsAre("warning [SceneService] Loading of scene 'MainMenu' was cancelled by a newer load."));
}

TEST_F(SceneServiceTest, ActiveSceneAndPersistentUnloadsWarnAboutWhatTheyCannotDo) {
    service.SetActiveScene("");
    EXPECT_THAT(log.lines(), IsEmpty());
    service.SetActiveScene("Atlantis");
    EXPECT_THAT(log.lines(), ElementsAre("warning [SceneService] Scene 'Atlantis' is not valid or not loaded."));

    finish(service.LoadMainMenuScene(false));
    log.clear();
    // The menu was loaded as an ordinary scene. The service warns about that but unloads it all
    // the same, and forgets it too.
    finish(service.UnloadPersistentScene("MainMenu"));
    EXPECT_THAT(log.lines(), ElementsAre("warning [SceneService] Scene 'MainMenu' is not marked as persistent.",
                                         "info [SceneService] Persistent Scene 'MainMenu' unloaded"));
    EXPECT_FALSE(scenes.isLoaded("MainMenu"));
    EXPECT_THAT(service.RememberedScenes(), IsEmpty());
}

TEST_F(SceneServiceTest, ASceneUnloadedBehindItsBackStaysRememberedAndIsLeftAlone) {
    finish(service.LoadMainMenuScene(true));
    // Goes past the service straight to the manager, so the service still remembers the menu. The
    // next load must notice that it is no longer loaded and log no unload for it.
    scenes.unloadScene("MainMenu");
    log.clear();
    finish(service.LoadGameScene(true));
    EXPECT_THAT(service.RememberedScenes(), ElementsAre("MainMenu", "GameMain"));
    EXPECT_THAT(log.lines(), ElementsAre("info [SceneService] Scene 'GameMain' loaded"));
}

} // namespace
} // namespace game
