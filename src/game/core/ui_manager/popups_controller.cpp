/*
 * Runs a popup from request to destruction. GetPopup queues an item and tries the queue at once;
 * the item's callback hands the created popup to the waiting coroutine, which hides it, subscribes
 * to its events and returns it. The hidden event then takes the popup off the stack, lets the next
 * request through and schedules destruction over two late updates. The node tree owns the popups,
 * while the lists here hold plain pointers that must be cleared before a node is dropped.
 */
#include "game/core/ui_manager/popups_controller.h"

#include "engine/tasks/scheduler.h"
#include "game/core/ui_manager/base_popup.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

namespace game {

using engine::tasks::CancellationToken;
using engine::tasks::Task;

namespace {

constexpr float kPlaneDistance = 20.0f;

} // namespace

PopupsController::PopupsController(engine::tasks::Scheduler& scheduler, engine::ui::UiNode& rootTransform,
                                   std::string defaultSortingLayerName)
    : BaseGuiController(rootTransform, std::move(defaultSortingLayerName)), _scheduler(scheduler) {}

PopupsController::~PopupsController() {
    // The subscribed callbacks capture this controller, and the popups belong to the root node,
    // which outlives it, so the subscriptions must end here.
    for (auto& [popup, subscription] : _disposables)
        subscription.dispose();
}

void PopupsController::Construct(std::shared_ptr<IPopupContainer> popupContainer) {
    _popupContainer = std::move(popupContainer);
}

Task<IPopup*> PopupsController::GetPopup(PopupType screenType, engine::di::Container& diContainer, bool ignoreQueue,
                                         CancellationToken ct) {
    return Request(_scheduler, *this, screenType, &diContainer, ignoreQueue, std::move(ct));
}

Task<IPopup*> PopupsController::Request(engine::tasks::Scheduler& scheduler, PopupsController& self,
                                        PopupType screenType, engine::di::Container* diContainer, bool ignoreQueue,
                                        CancellationToken ct) {
    struct Result {
        IPopup* popup = nullptr;
        bool isDone = false;
    };
    // Shared between this coroutine and the queued callback, so neither depends on the other's
    // lifetime.
    auto result = std::make_shared<Result>();
    const std::uint64_t id = self._nextRequestId++;
    self._popupsQueue.push_back(QueueItem{id, screenType, ignoreQueue,
                                          [result](IPopup* popup) {
                                              // Runs inside GetItemFromQueue, so the new popup is
                                              // not drawn while its requester is still waiting to
                                              // resume.
                                              if (popup)
                                                  popup->RootCanvas().SetEnabled(false);
                                              result->popup = popup;
                                              result->isDone = true;
                                          },
                                          diContainer});
    // With nothing on screen and an empty queue this creates the popup immediately, and the wait
    // below is skipped.
    self.TryGet();

    if (!result->isDone) {
        // The cancellation is part of the condition (not the wait's token), so a cancelled request simply ends
        // with no popup. Awaitables are named locals here: g++ 12 mishandles temporaries with captures inside a
        // co_await expression.
        auto wait = scheduler.waitUntil([result, ct] { return result->isDone || ct.isCancellationRequested(); });
        co_await wait;
    }
    // Cancellation is tested even when the result is done, since the popup may have been created
    // just before the requester resumed.
    if (ct.isCancellationRequested() || !result->isDone) {
        self.RemoveFromQueue(id);
        if (IPopup* orphan = result->popup) {
            // Created but never handed out: let it hide through the usual path so it leaves the stack.
            self.SubscribeToEvents(orphan);
            Task<> hide = orphan->Hide(true);
            co_await hide;
        }
        co_return nullptr;
    }
    IPopup* popup = result->popup;
    if (!popup)
        co_return nullptr; // no template for the type; the error was logged
    // This preparatory hide comes before SubscribeToEvents. Subscribed earlier, the controller
    // would take a hidden event from it as the popup's end and destroy it.
    Task<> hide = popup->Hide(true);
    co_await hide;
    popup->RootCanvas().SetEnabled(true);
    self.SubscribeToEvents(popup);
    co_return popup;
}

void PopupsController::TryGet() {
    if (_popupsQueue.empty())
        return;
    // An empty stack lets the front request through whatever its flag. Otherwise the first request
    // that ignores the queue goes: with a popup showing and the queue holding a normal request,
    // then an ignoring one, index 1 is taken. At most one request is served per call.
    if (showedItems.empty()) {
        GetItemFromQueue(0);
        return;
    }
    for (std::size_t i = 0; i < _popupsQueue.size(); ++i) {
        if (_popupsQueue[i].ignoreQueue) {
            GetItemFromQueue(i);
            return;
        }
    }
}

void PopupsController::GetItemFromQueue(std::size_t queueIndex) {
    // Taken out of the queue before anything is created, so code run by the factory or the
    // callback never meets this item again.
    QueueItem item = std::move(_popupsQueue[queueIndex]);
    _popupsQueue.erase(_popupsQueue.begin() + static_cast<std::ptrdiff_t>(queueIndex));

    const PopupTemplate* popupTemplate = nullptr;
    // The order of the tests matters: the template is read only once the lookup has succeeded, and
    // an empty factory function is refused because calling it would throw.
    if (!_popupContainer || !_popupContainer->TryFindByType(item.popupType, popupTemplate) ||
        !popupTemplate->instantiate) {
        spdlog::error("{} Can't get popup template for popup type: {}", TagForLogs, ToString(item.popupType));
        if (item.callback)
            item.callback(nullptr);
        return;
    }
    std::unique_ptr<BasePopup> created;
    try {
        created = popupTemplate->instantiate(*item.container);
    } catch (const std::exception& e) {
        // The failure is logged only; created stays null, and the branch below answers the
        // requester with null.
        spdlog::error("{} Can't create popup {}: {}", TagForLogs, ToString(item.popupType), e.what());
    }
    if (!created) {
        if (item.callback)
            item.callback(nullptr);
        return;
    }
    // The plain pointer is taken before ownership moves to the root node.
    BasePopup* popup = created.get();
    rootTransform.addChild(std::move(created));
    _livePopups.push_back(popup);
    showedItems.push_back(popup);
    popup->Initialize();

    PopupCanvas& canvas = popup->RootCanvas();
    canvas.SetPlaneDistance(kPlaneDistance);
    canvas.SetWorldCamera(UiCamera());
    canvas.SetSortingLayerName(defaultSortingLayerName);

    if (item.callback)
        item.callback(popup);
}

void PopupsController::RemoveFromQueue(std::uint64_t id) {
    // Matches by id because indices shift as items leave. It does nothing when the request was
    // already taken from the queue.
    std::erase_if(_popupsQueue, [id](const QueueItem& item) { return item.id == id; });
}

IPopup* PopupsController::GetShowedPopupByType(PopupType screenType) const {
    for (IPopup* popup : showedItems)
        if (popup->GetPopupType() == screenType)
            return popup;
    return nullptr;
}

void PopupsController::SubscribeToEvents(IPopup* popup) {
    // One set of subscriptions per popup; a second set would run each handler twice.
    if (_disposables.contains(popup))
        return;
    engine::rx::CompositeDisposable subscriptions;
    subscriptions.add(popup->OnPopupStartShowing().subscribe([this](IPopup* p) { OnPopupStartShowing(p); }));
    subscriptions.add(popup->OnPopupShowed().subscribe([this](IPopup* p) { OnPopupShowed(p); }));
    subscriptions.add(popup->OnPopupStartHiding().subscribe([this](IPopup* p) { OnPopupStartHiding(p); }));
    subscriptions.add(popup->OnPopupHidden().subscribe([this](IPopup* p) { OnPopupHidden(p); }));
    auto shared = std::make_shared<engine::rx::CompositeDisposable>(std::move(subscriptions));
    _disposables.emplace(popup, engine::rx::Disposable::create([shared] { shared->dispose(); }));
}

void PopupsController::UnsubscribeFromEvents(IPopup* popup) {
    auto it = _disposables.find(popup);
    if (it == _disposables.end())
        return;
    // The handle is copied and its entry erased before disposal, so the map is already up to date
    // if disposing leads back here.
    engine::rx::Disposable subscription = it->second;
    _disposables.erase(it);
    subscription.dispose();
}

void PopupsController::OnPopupStartShowing(IPopup*) {
    RecalculateOrders();
}

void PopupsController::OnPopupShowed(IPopup*) {}

void PopupsController::OnPopupStartHiding(IPopup*) {}

void PopupsController::OnPopupHidden(IPopup* popup) {
    // Must come before TryGet, which serves ordinary requests only when the stack is empty. The
    // next popup may be created within this very call.
    std::erase(showedItems, popup);
    UnsubscribeFromEvents(popup);
    popup->Deinitialize();
    RecalculateOrders();
    TryGet();

    BasePopup* object = LiveObjectOf(popup);
    if (!object)
        return;
    struct Cleanup {
        int firings = 0;
        engine::rx::Disposable subscription;
    };
    auto cleanup = std::make_shared<Cleanup>();
    cleanup->subscription = _lateUpdate.subscribe([this, cleanup, object](const engine::rx::Unit&) {
        // The popup is still delivering its hidden event when this is scheduled, so it cannot be
        // destroyed on the spot. Hidden before frame 5's late update, it is deactivated there,
        // skipped by frame 6's Update and destroyed in frame 6's late update.
        if (++cleanup->firings == 1) {
            object->RootCanvas().SetObjectActive(false);
            return;
        }
        engine::rx::Disposable subscription = cleanup->subscription;
        subscription.dispose();
        DestroyPopup(object);
    });
}

BasePopup* PopupsController::LiveObjectOf(const IPopup* popup) const {
    for (BasePopup* live : _livePopups)
        if (static_cast<const IPopup*>(live) == popup)
            return live;
    return nullptr;
}

void PopupsController::DestroyPopup(BasePopup* popup) {
    auto it = std::find(_livePopups.begin(), _livePopups.end(), popup);
    // A popup no longer in the live list is left alone, so a repeated call never touches a freed
    // pointer.
    if (it == _livePopups.end())
        return;
    _livePopups.erase(it);
    UnsubscribeFromEvents(popup);
    std::erase(showedItems, static_cast<IPopup*>(popup));
    if (engine::ui::UiNode* parent = popup->parent()) {
        // Removing the child hands ownership back, and the popup dies at the end of this block,
        // after the lists have forgotten it.
        std::unique_ptr<engine::ui::UiNode> dropped = parent->removeChild(*popup);
    }
}

void PopupsController::Update() {
    // Iterates over a copy, since a popup's step may create or destroy others. Each pointer is
    // looked up in the live list before use, and popups created during the pass wait for the next
    // frame.
    _updateBuffer.assign(_livePopups.begin(), _livePopups.end());
    for (BasePopup* popup : _updateBuffer) {
        if (std::find(_livePopups.begin(), _livePopups.end(), popup) == _livePopups.end())
            continue;
        if (popup->RootCanvas().ObjectActive())
            popup->Update();
    }
}

void PopupsController::LateUpdate() {
    // One emission advances the clean-up of each hidden popup by a step.
    _lateUpdate.onNext(engine::rx::Unit{});
}

} // namespace game
