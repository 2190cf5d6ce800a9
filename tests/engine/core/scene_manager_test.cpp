/*
 * Drives a scene manager through loading, unloading, cancellation and failure, and checks the
 * exact order of what happens. Logging scenes and the two manager events write into one shared
 * log, so hooks, destruction and notifications can be compared as a single sequence. Load requests
 * are queued and carried out by the next update, which a test triggers itself or through a frame
 * loop step. Tests that care only about later events clear the log after their set-up.
 */
#include "engine/core/frame_loop.h"
#include "engine/core/scene_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::core {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Log = std::vector<std::string>;

class LoggingScene : public Scene {
public:
    // Keeps a reference to the log, so the log must outlive the scene. The fixture declares `log`
    // ahead of `scenes`, which means it is destroyed after the manager and the scenes that manager
    // still owns.
    LoggingScene(Log& log, bool persistent) : log_(log), persistent_(persistent) {}
    // Calling name() is fine here because the Scene base is still intact while this destructor
    // body runs.
    ~LoggingScene() override { log_.push_back("destroy " + name()); }
    void onLoad() override { log_.push_back("load " + name()); }
    void onUnload() override { log_.push_back("unload " + name()); }
    bool isPersistent() const override { return persistent_; }

private:
    Log& log_;
    bool persistent_;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Menu", "Harbour", "Storm"})
            add(name, false);
        add("Hud", true);
        loop.attachScenes(&scenes);
        subs.add(scenes.sceneLoaded().subscribe([this](const std::string& n) { log.push_back("loaded " + n); }));
        subs.add(scenes.sceneUnloaded().subscribe([this](const std::string& n) {
            // Asks the manager from inside the event. If the scene were still listed at that
            // moment, the suffix would appear and break the exact log comparisons.
            log.push_back("unloaded " + n + (scenes.isLoaded(n) ? " (still listed)" : ""));
        }));
    }

    void add(const std::string& name, bool persistent) {
        // The factory captures the fixture and builds a fresh scene on each call, all of them
        // writing to the same log.
        scenes.registerScene(name, [this, persistent] { return std::make_unique<LoggingScene>(log, persistent); });
    }

    Log log;
    SceneManager scenes;
    FrameLoop loop;
    rx::CompositeDisposable subs; // declared after scenes: unsubscribes first
};

TEST_F(SceneManagerTest, AdditiveLoadHappensAtTheStartOfTheNextStep) {
    // Each step records whether Harbour is present, which shows that queued loads finish before
    // the step callback of the same frame runs.
    loop.setStepCallback([this](const Time& t) {
        log.push_back("step " + std::to_string(t.frameCount) + (scenes.isLoaded("Harbour") ? " with Harbour" : ""));
    });
    EXPECT_TRUE(scenes.loadSceneAdditive("Menu"));
    EXPECT_TRUE(scenes.loadSceneAdditive("Harbour"));
    EXPECT_FALSE(scenes.isLoaded("Menu")); // queued only
    // A scene that is waiting in the queue is refused a second time, just like one that is already
    // loaded.
    EXPECT_FALSE(scenes.loadSceneAdditive("Menu"));

    loop.runSteps(2);
    EXPECT_THAT(log, ElementsAre("load Menu", "loaded Menu", "load Harbour", "loaded Harbour", "step 1 with Harbour",
                                 "step 2 with Harbour"));
    EXPECT_THAT(scenes.loadedSceneNames(), ElementsAre("Menu", "Harbour"));
    EXPECT_EQ(scenes.findScene("Menu")->name(), "Menu");
    EXPECT_FALSE(scenes.loadSceneAdditive("Menu")); // already loaded
}

TEST_F(SceneManagerTest, UnloadRunsHookThenDestroysThenFires) {
    scenes.loadSceneAdditive("Menu");
    scenes.loadSceneAdditive("Harbour");
    scenes.update();
    log.clear();

    EXPECT_TRUE(scenes.unloadScene("Menu"));
    // The first call removed the scene at once, without an update, so the second finds nothing to
    // unload.
    EXPECT_FALSE(scenes.unloadScene("Menu"));
    EXPECT_THAT(log, ElementsAre("unload Menu", "destroy Menu", "unloaded Menu"));
    EXPECT_THAT(scenes.loadedSceneNames(), ElementsAre("Harbour"));
}

TEST_F(SceneManagerTest, UnloadingAQueuedSceneCancelsIt) {
    scenes.loadSceneAdditive("Storm");
    EXPECT_TRUE(scenes.unloadScene("Storm"));
    scenes.update();
    // An empty log also shows that no scene object was built, since its destructor would have left
    // a line.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(scenes.isLoaded("Storm"));
}

TEST_F(SceneManagerTest, UnknownSceneIsRejectedByName) {
    try {
        scenes.loadSceneAdditive("Atlantis");
        // Reached only if no exception was thrown; FAIL records the failure and leaves the test.
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("'Atlantis'"));
    }
    EXPECT_THROW(scenes.loadScene("Atlantis"), std::invalid_argument);
    // add() passes straight to registerScene, which refuses the name SetUp already registered.
    EXPECT_THROW(add("Menu", false), std::invalid_argument); // registered twice
    scenes.update();
    EXPECT_TRUE(scenes.loadedSceneNames().empty());
}

TEST_F(SceneManagerTest, SingleLoadReplacesAllButPersistentScenes) {
    scenes.loadSceneAdditive("Hud");
    scenes.loadSceneAdditive("Menu");
    scenes.loadSceneAdditive("Harbour");
    scenes.update();
    log.clear();

    scenes.loadScene("Storm");
    EXPECT_EQ(scenes.loadedSceneNames().size(), 3u); // nothing happens before the next update
    scenes.update();
    // Scenes were loaded as Hud, Menu, Harbour. Hud is persistent and stays, the other two go
    // newest first, and Storm is loaded only after both are gone.
    EXPECT_THAT(log, ElementsAre("unload Harbour", "destroy Harbour", "unloaded Harbour", "unload Menu", "destroy Menu",
                                 "unloaded Menu", "load Storm", "loaded Storm"));
    EXPECT_THAT(scenes.loadedSceneNames(), ElementsAre("Hud", "Storm"));
}

TEST_F(SceneManagerTest, LoadRequestedDuringLoadWaitsForNextUpdate) {
    // A second subscriber beside the fixture's. It asks for Hud while the update that loads Menu
    // is still running, so the request must wait in the queue for the following update.
    subs.add(scenes.sceneLoaded().subscribe([this](const std::string& n) {
        if (n == "Menu")
            scenes.loadSceneAdditive("Hud");
    }));
    scenes.loadSceneAdditive("Menu");
    scenes.update();
    EXPECT_THAT(scenes.loadedSceneNames(), ElementsAre("Menu"));
    scenes.update();
    EXPECT_THAT(scenes.loadedSceneNames(), ElementsAre("Menu", "Hud"));
}

TEST_F(SceneManagerTest, UnloadAllGoesNewestFirst) {
    scenes.loadSceneAdditive("Menu");
    scenes.loadSceneAdditive("Hud");
    scenes.update();
    scenes.loadSceneAdditive("Storm"); // queued, dropped by unloadAll
    log.clear();
    scenes.unloadAll();
    // Were Storm still queued, this update would load it and add lines to the log.
    scenes.update();
    EXPECT_THAT(
        log, ElementsAre("unload Hud", "destroy Hud", "unloaded Hud", "unload Menu", "destroy Menu", "unloaded Menu"));
}

TEST_F(SceneManagerTest, AsyncLoadIsDoneAtTheNextUpdateAndRefusesWhatItCannotLoad) {
    auto menu = scenes.loadSceneAsync("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isDone()) << "never within the call that asks for it";
    EXPECT_EQ(scenes.loadSceneAsync("Menu"), nullptr) << "already queued";
    EXPECT_EQ(scenes.loadSceneAsync("Atlantis"), nullptr) << "not registered: no operation, no exception";
    scenes.update();
    EXPECT_TRUE(menu->isDone());
    EXPECT_FALSE(menu->isCanceled() || menu->isFailed());
    EXPECT_THAT(log, ElementsAre("load Menu", "loaded Menu"));
    EXPECT_EQ(scenes.loadSceneAsync("Menu"), nullptr) << "already loaded";
}

TEST_F(SceneManagerTest, AsyncUnloadTakesAHandleThatExpiresWithItsScene) {
    // The returned operation may be ignored; the load still takes place at the next update.
    scenes.loadSceneAsync("Menu");
    scenes.update();
    const SceneHandle menu = scenes.getSceneByName("Menu");
    ASSERT_TRUE(menu.isValid());
    EXPECT_FALSE(scenes.getSceneByName("Storm").isValid());
    log.clear();

    auto unload = scenes.unloadSceneAsync(menu);
    ASSERT_NE(unload, nullptr);
    EXPECT_EQ(scenes.unloadSceneAsync(menu), unload) << "the same scene asked again shares the operation";
    // Unlike unloadScene, the asynchronous form leaves the scene in place until the next update.
    EXPECT_TRUE(scenes.isLoaded("Menu"));
    scenes.update();
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(menu.isValid());
    // An expired handle still knows its name, although it no longer refers to a loaded scene.
    EXPECT_EQ(menu.name(), "Menu");
    EXPECT_THAT(log, ElementsAre("unload Menu", "destroy Menu", "unloaded Menu"));
    EXPECT_EQ(scenes.unloadSceneAsync(menu), nullptr);

    // A new load of the name is another instance: the old handle stays expired.
    scenes.loadSceneAsync("Menu");
    scenes.update();
    EXPECT_FALSE(menu.isValid());
    // Handles compare by the loaded instance and not by name: both say Menu, yet they differ.
    EXPECT_FALSE(scenes.getSceneByName("Menu") == menu);
}

TEST_F(SceneManagerTest, DroppedAsyncLoadsEndCanceledAndLoadNothing) {
    auto canceled = scenes.loadSceneAsync("Menu");
    auto unloadedWhileQueued = scenes.loadSceneAsync("Harbour");
    auto droppedByUnloadAll = scenes.loadSceneAsync("Storm");
    // Three ways to drop a queued load: canceling its operation, unloading the scene by name, and
    // unloadAll for what is left. Each one finishes the operation as canceled right away, before
    // any update.
    EXPECT_TRUE(canceled->cancel());
    EXPECT_TRUE(scenes.unloadScene("Harbour"));
    scenes.unloadAll();
    for (const auto& operation : {canceled, unloadedWhileQueued, droppedByUnloadAll}) {
        EXPECT_TRUE(operation->isDone());
        EXPECT_TRUE(operation->isCanceled());
    }
    scenes.update();
    EXPECT_TRUE(scenes.loadedSceneNames().empty());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(canceled->cancel()) << "a finished operation cannot be canceled";
}

TEST_F(SceneManagerTest, AFailingAsyncLoadReportsOnItsOperationAndTheManagerCarriesOn) {
    // Writes nothing to the log itself, so the log checked at the end holds only what Menu
    // produced.
    struct Broken : Scene {
        void onLoad() override { throw std::runtime_error("no water in the harbour"); }
    };
    scenes.registerScene("Broken", [] { return std::make_unique<Broken>(); });
    auto broken = scenes.loadSceneAsync("Broken");
    auto menu = scenes.loadSceneAsync("Menu");
    scenes.update();
    EXPECT_TRUE(broken->isDone());
    EXPECT_TRUE(broken->isFailed());
    // The text of the exception thrown in onLoad ends up on the operation and does not escape from
    // update().
    EXPECT_THAT(broken->error(), HasSubstr("no water"));
    EXPECT_FALSE(scenes.isLoaded("Broken"));
    EXPECT_TRUE(menu->isDone() && !menu->isFailed()) << "the next load in the same update still happens";
    EXPECT_THAT(log, ElementsAre("load Menu", "loaded Menu"));
}

TEST_F(SceneManagerTest, TheActiveSceneIsTheOneSetWhileItIsLoadedElseTheOldest) {
    EXPECT_FALSE(scenes.activeScene().isValid());
    scenes.loadSceneAsync("Menu");
    scenes.loadSceneAsync("Harbour");
    scenes.update();
    // No active scene was set, so the oldest loaded one answers: Menu was queued before Harbour.
    EXPECT_EQ(scenes.activeScene().name(), "Menu");
    EXPECT_TRUE(scenes.setActiveScene(scenes.getSceneByName("Harbour")));
    EXPECT_EQ(scenes.activeScene().name(), "Harbour");
    // Storm is registered but not loaded, so its handle is invalid. The refusal leaves the earlier
    // choice of Harbour untouched.
    EXPECT_FALSE(scenes.setActiveScene(scenes.getSceneByName("Storm")));
    EXPECT_EQ(scenes.activeScene().name(), "Harbour");
    scenes.unloadScene("Harbour");
    // With the chosen scene gone, the answer falls back to the oldest one still loaded.
    EXPECT_EQ(scenes.activeScene().name(), "Menu");
}


} // namespace
} // namespace engine::core
