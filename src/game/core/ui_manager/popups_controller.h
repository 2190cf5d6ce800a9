#pragma once
// PopupsController: creates, stacks and removes the popups. Requests wait in a queue; one popup is on screen at a
// time unless a request skips the queue. A popup that has hidden is dropped from the stack, the next request is
// let through, and the popup is deactivated at the next late update and destroyed at the one after.
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "game/core/ui_manager/base_gui_controller.h"
#include "game/core/ui_manager/i_popup_container.h"
#include "game/core/ui_manager/i_popups_controller.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::tasks {
class Scheduler;
}

namespace game {

class BasePopup;

class PopupsController final : public BaseGuiController<IPopup, PopupType>, public IPopupsController {
public:
    static constexpr int kDeltaBetweenLayers = 100;
    static constexpr const char* TagForLogs = "{Popups}";

    /// Requests wait on `scheduler`'s per-frame checks; popups are created under `rootTransform`. Both must
    /// outlive the controller.
    PopupsController(engine::tasks::Scheduler& scheduler, engine::ui::UiNode& rootTransform,
                     std::string defaultSortingLayerName = "Popups");
    ~PopupsController() override;
    PopupsController(const PopupsController&) = delete;
    PopupsController& operator=(const PopupsController&) = delete;

    /// Gives the popup table.
    void Construct(std::shared_ptr<IPopupContainer> popupContainer);

    [[nodiscard]] bool IsAnyPopupActive() const override { return !showedItems.empty(); }
    [[nodiscard]] bool IsAnyInQueue() const override { return !_popupsQueue.empty(); }
    engine::tasks::Task<IPopup*> GetPopup(PopupType screenType, engine::di::Container& diContainer, bool ignoreQueue,
                                          engine::tasks::CancellationToken ct) override;
    [[nodiscard]] engine::ui::UiNode& GetRootTransform() override { return rootTransform; }

    /// The first popup on screen of `screenType`, or null.
    [[nodiscard]] IPopup* GetShowedPopupByType(PopupType screenType) const;
    /// Popups created and not yet hidden, in creation order.
    [[nodiscard]] const std::vector<IPopup*>& ShowedPopups() const { return showedItems; }
    /// Popups created and not yet destroyed (a hidden popup stays until its second late update).
    [[nodiscard]] std::size_t LivePopupCount() const { return _livePopups.size(); }

    /// The per-frame step of every live popup whose object is active; call once per frame after the tasks ran.
    void Update();
    /// The end of the frame: deactivates and destroys hidden popups; call once per frame after Update.
    void LateUpdate();

protected:
    [[nodiscard]] int DeltaBetweenLayers() const override { return kDeltaBetweenLayers; }

private:
    struct QueueItem {
        std::uint64_t id;
        PopupType popupType;
        bool ignoreQueue;
        std::function<void(IPopup*)> callback;
        engine::di::Container* container;
    };

    static engine::tasks::Task<IPopup*> Request(engine::tasks::Scheduler& scheduler, PopupsController& self,
                                                PopupType screenType, engine::di::Container* diContainer,
                                                bool ignoreQueue, engine::tasks::CancellationToken ct);
    void SubscribeToEvents(IPopup* popup);
    void UnsubscribeFromEvents(IPopup* popup);
    void TryGet();
    void GetItemFromQueue(std::size_t queueIndex);
    void RemoveFromQueue(std::uint64_t id);
    void OnPopupStartShowing(IPopup* popup);
    void OnPopupShowed(IPopup* popup);
    void OnPopupStartHiding(IPopup* popup);
    void OnPopupHidden(IPopup* popup);
    [[nodiscard]] BasePopup* LiveObjectOf(const IPopup* popup) const;
    void DestroyPopup(BasePopup* popup);

    engine::tasks::Scheduler& _scheduler;
    std::vector<QueueItem> _popupsQueue;
    std::unordered_map<IPopup*, engine::rx::Disposable> _disposables;
    std::shared_ptr<IPopupContainer> _popupContainer;
    std::vector<BasePopup*> _livePopups;
    std::vector<BasePopup*> _updateBuffer;
    engine::rx::Subject<engine::rx::Unit> _lateUpdate;
    std::uint64_t _nextRequestId = 1;
};

} // namespace game
