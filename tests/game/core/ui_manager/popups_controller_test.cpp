// The popup manager: requests in the same frame and across frames, queue order, stacking and renumbering,
// skipping the queue, missing templates, cancellation, clean-up at late updates, and the GUI manager's hooks.
#include "engine/di/container.h"
#include "engine/render/camera2d.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/canvas.h"
#include "game/core/ui_manager/base_popup.h"
#include "game/core/ui_manager/camera_provider.h"
#include "game/core/ui_manager/gui_manager.h"
#include "game/core/ui_manager/popup_container.h"
#include "game/core/ui_manager/popups_controller.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::tasks::Task;

/// Who asked: the template reads it from the requester's container.
struct Requester {
    std::string name;
};

// The counters show how often the controller ran each hook, and the requester name shows which
// container the template was given.
class TestPopup : public BasePopup {
public:
    TestPopup(PopupType type, std::string requester) : BasePopup(type, "TestPopup"), requester(std::move(requester)) {}
    void Initialize() override { ++initialized; }
    void Deinitialize() override { ++deinitialized; }

    std::string requester;
    int initialized = 0;
    int deinitialized = 0;
};

// It is a valid popup but not a TestPopup, which is what makes a typed request for it fail.
class OtherPopup : public BasePopup {
public:
    OtherPopup() : BasePopup(PopupType::PAUSE_POPUP, "OtherPopup") {}
};

class PopupsControllerTest : public ::testing::Test {
protected:
    PopupsControllerTest() {
        popupsRoot = &canvas.root().emplaceChild<engine::ui::UiNode>("Popups");
        controller = std::make_shared<PopupsController>(scheduler, *popupsRoot, "PopupsLayer");
        auto table = std::make_shared<PopupContainer>();
        for (PopupType type : {PopupType::WIN_POPUP, PopupType::LOSE_POPUP, PopupType::RATE_US}) {
            // The type is captured by value because the factory runs later, when a popup is
            // requested and the loop variable is gone.
            table->Add({type, [type](engine::di::Container& c) -> std::unique_ptr<BasePopup> {
                            return std::make_unique<TestPopup>(type, c.resolve<Requester>()->name);
                        }});
        }
        table->Add({PopupType::PAUSE_POPUP, [](engine::di::Container&) -> std::unique_ptr<BasePopup> {
                        return std::make_unique<OtherPopup>();
                    }});
        // The template table has to be in place before the first request, since popups are created
        // from it.
        controller->Construct(table);
        container.bind<Requester>().fromInstance(std::make_shared<Requester>(Requester{"scene"}));
    }

    // The default token can never be cancelled, so only a test that passes its own token can
    // withdraw a request.
    Task<TestPopup*> request(PopupType type, bool ignoreQueue = false, engine::tasks::CancellationToken ct = {}) {
        return controller->Get<TestPopup>(type, container, ignoreQueue, std::move(ct));
    }

    /// One frame: tasks, the popups' steps, then the end of the frame.
    void frame() {
        // The order matters: waiting requests are checked in the scheduler's tick, and hidden
        // popups are cleared away only in the late update after it.
        scheduler.tick(1.0 / 60.0, 1.0 / 60.0);
        controller->Update();
        controller->LateUpdate();
    }

    // A task that did not succeed fails the test here and gives null, so that its result is not
    // read.
    static TestPopup* done(Task<TestPopup*>& task) {
        EXPECT_TRUE(task.isSucceeded());
        return task.isSucceeded() ? task.result() : nullptr;
    }

    // The controller is built on the scheduler and on a node owned by the canvas, so both are
    // declared before it and outlive the fixture's own pointer to it.
    engine::tasks::Scheduler scheduler;
    engine::ui::Canvas canvas;
    engine::ui::UiNode* popupsRoot = nullptr;
    std::shared_ptr<PopupsController> controller;
    engine::di::Container container;
};

TEST_F(PopupsControllerTest, FirstRequestIsHandedBackHiddenInTheSameFrameThroughTheRequestersContainer) {
    std::vector<std::string> events;
    auto task = request(PopupType::WIN_POPUP);
    // No frame has run yet: with nothing on screen the request completes inside the call.
    TestPopup* popup = done(task);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->requester, "scene");
    EXPECT_EQ(popup->initialized, 1);
    EXPECT_EQ(popup->parent(), popupsRoot);
    EXPECT_TRUE(popup->RootCanvas().Enabled());
    EXPECT_EQ(popup->RootCanvas().SortingLayerName(), "PopupsLayer");
    EXPECT_FLOAT_EQ(popup->RootCanvas().PlaneDistance(), 20.0f);
    // The hide run while handing it back was not heard by the controller: the popup is still on the stack.
    EXPECT_TRUE(controller->IsAnyPopupActive());
    EXPECT_EQ(controller->GetShowedPopupByType(PopupType::WIN_POPUP), popup);

    // The odd number makes renumbering visible: the handler below would read 555 if showing did
    // not set the order again first.
    popup->SetOrder(555);
    auto showed = popup->OnPopupShowed().subscribe([&](IPopup* p) { events.push_back(std::to_string(p->Order())); });
    Task<> show = popup->Show(false);
    EXPECT_TRUE(show.isSucceeded());
    EXPECT_EQ(events, std::vector<std::string>{"0"}); // renumbered at the start of showing, before "showed"
}

TEST_F(PopupsControllerTest, QueuedRequestWaitsForThePopupBeforeAndOldPopupIsCleanedUpOverTwoLateUpdates) {
    auto first = request(PopupType::WIN_POPUP);
    // The first popup has been handed back and counts as up although it was never shown, so this
    // request is queued.
    auto second = request(PopupType::LOSE_POPUP);
    TestPopup* a = done(first);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(second.isDone());
    EXPECT_TRUE(controller->IsAnyInQueue());
    a->Show(false).forget();
    frame();
    frame();
    EXPECT_FALSE(second.isDone()); // still waiting: the first popup is up

    // Hiding runs the whole chain inside this call: the popup is deinitialized, leaves the stack,
    // and the next request in the queue gets its popup created.
    a->Hide(false).forget(); // during the frame's update step
    EXPECT_EQ(a->deinitialized, 1);
    EXPECT_FALSE(controller->IsAnyInQueue());
    EXPECT_EQ(controller->LivePopupCount(), 2u); // the second was created in the hidden event...
    EXPECT_FALSE(second.isDone());               // ...and is handed back at the next check
    // Only the new popup is on the stack. The hidden one still counts as live because its node has
    // not been destroyed.
    EXPECT_EQ(controller->ShowedPopups().size(), 1u);

    // The first late update only switches the old popup off. Its node stays under the root, hence
    // the two children.
    controller->LateUpdate(); // same frame: the hidden popup is deactivated
    EXPECT_FALSE(a->RootCanvas().ObjectActive());
    EXPECT_FALSE(a->visible());
    EXPECT_EQ(popupsRoot->children().size(), 2u);

    // After this frame the pointer to the first popup is dangling and must not be used.
    frame(); // next frame: the second request completes, the first popup is destroyed at its late update
    TestPopup* b = done(second);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetPopupType(), PopupType::LOSE_POPUP);
    EXPECT_EQ(controller->LivePopupCount(), 1u);
    ASSERT_EQ(popupsRoot->children().size(), 1u);
    EXPECT_EQ(popupsRoot->children().front().get(), b);
}

TEST_F(PopupsControllerTest, SkippingTheQueueStacksAboveAndIsRenumberedWhenTheLowerOneHides) {
    auto firstTask = request(PopupType::WIN_POPUP);
    TestPopup* first = done(firstTask);
    first->Show(false).forget();
    auto queued = request(PopupType::LOSE_POPUP);      // waits its turn
    auto skipping = request(PopupType::RATE_US, true); // created at once, ahead of the queued one
    TestPopup* top = done(skipping);
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(queued.isDone());
    top->Show(false).forget();
    EXPECT_EQ(first->Order(), 0);
    // Orders follow the place in the stack in steps of 100, so the second popup from the bottom
    // gets 100.
    EXPECT_EQ(top->Order(), 100);

    first->Hide(false).forget(); // a popup is still up, so the queued request keeps waiting
    // The remaining popup moves down to the bottom of the stack and is renumbered from 100 to 0
    // without being shown again.
    EXPECT_EQ(top->Order(), 0);
    EXPECT_TRUE(controller->IsAnyInQueue());
    frame();
    EXPECT_FALSE(queued.isDone());
    // This empties the stack, so the queued request gets its popup now and completes in the next
    // frame's tick.
    top->Hide(false).forget();
    frame();
    ASSERT_TRUE(queued.isSucceeded());
    EXPECT_EQ(queued.result()->GetPopupType(), PopupType::LOSE_POPUP);
}

TEST_F(PopupsControllerTest, TypeWithoutTemplateLogsOnceCompletesWithNoneAndTheNextWaitsForTheNextPump) {
    std::ostringstream log;
    auto previous = spdlog::default_logger();
    // The default logger is shared by the whole process and now writes into a local stream, so the
    // previous one is put back before that stream goes away.
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("popups", std::make_shared<spdlog::sinks::ostream_sink_st>(log)));

    auto firstTask = request(PopupType::WIN_POPUP);
    TestPopup* first = done(firstTask);
    first->Show(false).forget();
    // The table has no template for this type. The untyped call is used because there is no popup
    // class to ask for.
    auto missing = controller->GetPopup(PopupType::REWARD_INBOX, container, false, {});
    auto behind = request(PopupType::LOSE_POPUP);
    first->Hide(false).forget(); // the pump reaches the missing template and stops
    frame();
    ASSERT_TRUE(missing.isSucceeded());
    EXPECT_EQ(missing.result(), nullptr);
    // Nothing is on screen any more, yet this request still waits: the pump stopped at the missing
    // template and did not go on to the next entry.
    EXPECT_FALSE(behind.isDone());
    EXPECT_TRUE(controller->IsAnyInQueue());
    // The new request starts the pump again, which takes the oldest entry first. That popup is
    // then up, so the new request has to wait behind it.
    auto later = request(PopupType::RATE_US); // a new request pumps: the one behind is created first
    frame();
    ASSERT_TRUE(behind.isSucceeded());
    EXPECT_EQ(behind.result()->GetPopupType(), PopupType::LOSE_POPUP);
    EXPECT_FALSE(later.isDone());

    spdlog::set_default_logger(previous);
    const std::string text = log.str();
    EXPECT_NE(text.find("{Popups}"), std::string::npos) << text;
    EXPECT_NE(text.find("REWARD_INBOX"), std::string::npos) << text;
    // The first and the last match are the same place, so the tag occurs exactly once.
    EXPECT_EQ(text.find("{Popups}"), text.rfind("{Popups}")) << "one line only: " << text;
}

TEST_F(PopupsControllerTest, CancelledRequestLeavesTheQueueAndCompletesWithNone) {
    auto firstTask = request(PopupType::WIN_POPUP);
    TestPopup* first = done(firstTask);
    engine::tasks::CancellationTokenSource cts;
    auto waiting = request(PopupType::LOSE_POPUP, false, cts.token());
    cts.cancel();
    // The cancellation is noticed when the waiting request is checked, which takes a frame.
    frame();
    ASSERT_TRUE(waiting.isSucceeded());
    // The caller gets a successful task with null and not a cancelled one, so the result has to be
    // tested before use.
    EXPECT_EQ(waiting.result(), nullptr);
    EXPECT_FALSE(controller->IsAnyInQueue());
    first->Hide(false).forget();
    frame();
    frame();
    // Had the cancelled entry stayed in the queue, hiding the first popup would have created its
    // popup, and the count would not be 0.
    EXPECT_EQ(controller->LivePopupCount(), 0u);
    EXPECT_FALSE(controller->IsAnyPopupActive());
}

TEST_F(PopupsControllerTest, OnlyTheFirstHiddenEventOfAPopupIsHandled) {
    auto firstTask = request(PopupType::WIN_POPUP);
    TestPopup* first = done(firstTask);
    auto second = request(PopupType::LOSE_POPUP);
    auto third = request(PopupType::RATE_US);
    first->Hide(false).forget();
    // If this event were handled too, it would pump the queue once more, deinitialize the popup
    // twice and could let the third request through while the second popup is up.
    first->Hide(false).forget(); // a second hidden event: nobody listens any more
    EXPECT_EQ(first->deinitialized, 1);
    EXPECT_EQ(controller->ShowedPopups().size(), 1u); // only the second request was let through
    frame();
    EXPECT_TRUE(second.isDone());
    EXPECT_FALSE(third.isDone());
}

TEST_F(PopupsControllerTest, PopupOfAnotherClassFailsTheTypedRequest) {
    // The template for this type builds an OtherPopup, which cannot be handed back as a TestPopup.
    auto wrong = controller->Get<TestPopup>(PopupType::PAUSE_POPUP, container);
    ASSERT_TRUE(wrong.isFaulted());
    // The error is stored in the task and thrown when the result is read, not by the request
    // itself.
    EXPECT_THROW(wrong.result(), std::logic_error);
}

TEST(GuiManager, InitializeHandsTheInterfaceCameraToTheControllerAndConvertsViewportPoints) {
    engine::tasks::Scheduler scheduler;
    engine::ui::UiNode root("Popups");
    engine::render::Camera2D camera(100, 200, 20.0f, {5.0f, 5.0f});
    auto provider = std::make_shared<CameraProvider>(&camera);
    auto controller = std::make_shared<PopupsController>(scheduler, root);
    auto table = std::make_shared<PopupContainer>();
    table->Add({PopupType::WIN_POPUP, [](engine::di::Container&) -> std::unique_ptr<BasePopup> {
                    return std::make_unique<TestPopup>(PopupType::WIN_POPUP, "");
                }});
    controller->Construct(table);
    engine::di::Container project;
    // Both the class and its interface lead to one shared instance, so the object initialised at
    // start is the one resolved below.
    project.bind<GuiManager>()
        .to<IGuiManager>()
        .fromFactory([&](engine::di::Container&) { return std::make_shared<GuiManager>(provider, controller); })
        .asSingle();
    project.start(); // initialisable: created and initialised at start
    auto gui = project.resolve<IGuiManager>();
    auto task = gui->Popups().Get<TestPopup>(PopupType::WIN_POPUP, project);
    ASSERT_TRUE(task.isSucceeded());
    // The popup received the provider through the controller, which shows that the manager had
    // been initialised before this request.
    EXPECT_EQ(task.result()->RootCanvas().WorldCamera(), provider.get());

    // The middle of the viewport falls on the camera's own position, 5 and 5, on the ground plane
    // of x and z.
    const engine::Vector3 centre = gui->ViewportToWorld({0.5f, 0.5f, 0.0f});
    EXPECT_NEAR(centre.x, 5.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-4f);
    // Converting a point there and back must return the same x and z, whatever the viewport values
    // in between are.
    const engine::Vector3 back = gui->WorldToViewport({6.0f, 0.0f, 7.0f});
    const engine::Vector3 again = gui->ViewportToWorld(back);
    EXPECT_NEAR(again.x, 6.0f, 1e-4f);
    EXPECT_NEAR(again.z, 7.0f, 1e-4f);

    project.dispose();
    // The controller outlives the container because the test holds it too. The first popup was
    // never hidden, so the request skips the queue; otherwise it would wait behind that popup.
    auto late = controller->Get<TestPopup>(PopupType::WIN_POPUP, project, true, {});
    ASSERT_TRUE(late.isSucceeded());
    EXPECT_EQ(late.result()->RootCanvas().WorldCamera(), nullptr); // the camera was cleared
}

} // namespace
} // namespace game
