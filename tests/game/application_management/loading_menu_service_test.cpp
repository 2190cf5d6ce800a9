// The loading run: the work framed by two drains of the background queue, its announcements and log lines, and
// what a failure leaves undone.
#include "log_capture.h"

#include "engine/tasks/scheduler.h"
#include "game/application_management/loading_menu_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::tasks::Task;
using ::testing::ElementsAre;

// The tests hand work to a loading service, step a scheduler by hand and compare what happened in
// which order. Screen announcements, the start and end of the work and unhandled exceptions all go
// into one journal, so one comparison checks their order across sources. Idle times go to a
// separate list and log lines to the capture. A run goes on by itself up to its first wait; from
// there frames() has to carry it on.
constexpr double kFrame = 1.0 / 60.0;

class LoadingRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The error arrives as an exception_ptr, so it is rethrown to get at its message. In the
        // journal it then stands in order with the work's own entries.
        scheduler.setUnhandledExceptionHandler([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                journal.push_back(std::string("error ") + e.what());
            }
        });
        // Subscribed before a test starts a run, because "screen on" is announced inside the call
        // itself, before the first wait.
        subscriptions.add(service.OnShowLoadingScreen().subscribe(
            [this](const bool& shown) { journal.push_back(shown ? "screen on" : "screen off"); }));
        subscriptions.add(service.OnLoadingProgress().subscribe([this](const float& idle) { progress.push_back(idle); }));
    }

    /// Work that notes its start, waits `frames` frames and notes its end (or fails there).
    LoadingTask work(std::string name, int frames, bool fails = false) {
        return LoadingTask([this, name, frames, fails] { return run(scheduler, journal, name, frames, fails); });
    }
    // A static coroutine with its own parameters: name is copied into the coroutine's frame and
    // stays valid across the waits, whatever becomes of the lambda that started it. The scheduler
    // and the journal are references to the fixture's members and must outlive the run.
    static Task<void> run(engine::tasks::Scheduler& scheduler, std::vector<std::string>& journal, std::string name,
                          int frames, bool fails) {
        journal.push_back(name + " starts");
        // With 0 frames the loop is skipped, so start and end are noted in the same frame.
        for (int f = 0; f < frames; ++f) {
            auto frame = scheduler.nextFrame();
            co_await frame;
        }
        if (fails)
            throw std::runtime_error(name + " broke");
        journal.push_back(name + " ends");
    }
    // The first tick argument is game time and the second stays at a normal frame, so scaled = 0.0
    // freezes the game while frames still pass.
    void frames(int n, double scaled = kFrame) {
        for (int f = 0; f < n; ++f)
            scheduler.tick(scaled, kFrame);
    }

    testing::LogCapture log;
    engine::tasks::Scheduler scheduler;
    // Built from the scheduler and the log, so it has to be declared after both.
    LoadingMenuService service{scheduler, log.logger};
    std::vector<std::string> journal;
    std::vector<float> progress;
    // Declared last and so destroyed first: the subscriptions end before the journal and the list
    // they write to.
    engine::rx::CompositeDisposable subscriptions;
};

TEST_F(LoadingRunTest, AnEmptyQueueFramesTheWorkWithOneFrameDrains) {
    service.ShowLoadingScreenAndWhileTaskDoing(work("pattern", 3));
    EXPECT_THAT(journal, ElementsAre("screen on")) << "returns at the first drain's wait";
    frames(1);
    EXPECT_THAT(journal, ElementsAre("screen on", "pattern starts"));
    // Three frames for the work's own waits and one for the second drain.
    frames(4);
    EXPECT_THAT(journal, ElementsAre("screen on", "pattern starts", "pattern ends", "screen off"));
    // One frame is more than the 0.01 s a drain waits for: done at once.
    EXPECT_THAT(log.lines(), ElementsAre("info Loading 100%", "info Loading 100%")) << "one pass per drain";
    EXPECT_THAT(progress, ElementsAre(static_cast<float>(kFrame), static_cast<float>(kFrame)));
}

TEST_F(LoadingRunTest, ATaskPushedWhileADrainWaitsRunsInThatDrainAndRestartsTheIdleTime) {
    // Frames of 4 ms: an empty drain waits three of them.
    constexpr double kShort = 0.004;
    service.ShowLoadingScreenAndWhileTaskDoing(work("pattern", 0));
    frames(1, kShort);
    service.PushLoadingTask(work("assets", 1));
    frames(1, kShort); // the drain takes the pushed task
    EXPECT_THAT(journal, ElementsAre("screen on", "assets starts"));
    frames(3, kShort); // the task ends; the idle time starts again from 0
    EXPECT_THAT(journal, ElementsAre("screen on", "assets starts", "assets ends"));
    frames(1, kShort);
    EXPECT_THAT(journal, ElementsAre("screen on", "assets starts", "assets ends", "pattern starts", "pattern ends"));
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress[2], 0.0f) << "published after the task, with the idle time reset";
    frames(3, kShort);
    EXPECT_EQ(journal.back(), "screen off");
    // Idle time over 0.01 s: 0.004 gives 40%, 0.008 gives 80%, then the pushed task resets it to
    // 0%. The next three frames reach 0.012, which would be 120% and is held at 100%. The last
    // three lines are the second drain.
    EXPECT_THAT(log.lines(), ElementsAre("info Loading 40%", "info Loading 80%", "info Loading 0%", "info Loading 40%",
                                         "info Loading 80%", "info Loading 100%", "info Loading 40%",
                                         "info Loading 80%", "info Loading 100%"))
        << "each pass tells how far the drain is, never below 0% or above 100%";
}

TEST_F(LoadingRunTest, AFailureEndsTheRunThereAndKeepsTheTasksNotYetTaken) {
    service.PushLoadingTask(work("first", 0, true));
    service.PushLoadingTask(work("second", 0));
    service.ShowLoadingScreenAndWhileTaskDoing(work("pattern", 0));
    frames(3);
    EXPECT_THAT(journal, ElementsAre("screen on", "first starts", "error first broke"));
    // The one left is "second"; the failed task had already been taken from the queue, and the
    // run's own work is not put into it.
    EXPECT_EQ(service.QueuedTasks(), 1u);

    journal.clear();
    // The second run first takes the task left over from the failed one, then starts its own work.
    service.ShowLoadingScreenAndWhileTaskDoing(work("pattern", 0, true));
    frames(3);
    EXPECT_THAT(journal, ElementsAre("screen on", "second starts", "second ends", "pattern starts",
                                     "error pattern broke"))
        << "no second drain and no end of loading";
}

TEST_F(LoadingRunTest, FrozenGameTimeHoldsTheDrain) {
    service.ShowLoadingScreenAndWhileTaskDoing(work("pattern", 0));
    // Half a second of real frames without game time: the drain counts scaled time, so its 0.01 s
    // never pass.
    frames(30, 0.0);
    EXPECT_THAT(journal, ElementsAre("screen on"));
    frames(1);
    EXPECT_THAT(journal, ElementsAre("screen on", "pattern starts", "pattern ends"));
}

} // namespace
} // namespace game
