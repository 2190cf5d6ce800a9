#pragma once
// The popup requests: ask for a popup by type, get it back created and hidden, then show it.
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "game/core/ui_manager/i_popup.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine::di {
class Container;
}
namespace engine::ui {
class UiNode;
}

namespace game {

class IPopupsController {
public:
    virtual ~IPopupsController() = default;

    /// Some popup has been created and has not hidden yet.
    [[nodiscard]] virtual bool IsAnyPopupActive() const = 0;
    /// Some request waits in the queue.
    [[nodiscard]] virtual bool IsAnyInQueue() const = 0;

    /// Queues a request for a popup of `screenType`, created through `diContainer` (which must outlive the
    /// request). Completes with the popup created, hidden and followed, or with null when `ct` was cancelled
    /// first or the type has no template. One popup is on screen at a time unless `ignoreQueue` is set.
    virtual engine::tasks::Task<IPopup*> GetPopup(PopupType screenType, engine::di::Container& diContainer,
                                                  bool ignoreQueue, engine::tasks::CancellationToken ct) = 0;

    /// The typed request; the popup made for the type must be a T (a std::logic_error otherwise).
    template <class T>
    engine::tasks::Task<T*> Get(PopupType screenType, engine::di::Container& diContainer, bool ignoreQueue,
                                engine::tasks::CancellationToken ct) {
        return As<T>(GetPopup(screenType, diContainer, ignoreQueue, std::move(ct)));
    }
    /// The same, waiting its turn in the queue.
    template <class T>
    engine::tasks::Task<T*> Get(PopupType screenType, engine::di::Container& diContainer,
                                engine::tasks::CancellationToken ct = {}) {
        return Get<T>(screenType, diContainer, false, std::move(ct));
    }

    /// The node under which popups are created.
    [[nodiscard]] virtual engine::ui::UiNode& GetRootTransform() = 0;

private:
    template <class T> static engine::tasks::Task<T*> As(engine::tasks::Task<IPopup*> request) {
        IPopup* popup = co_await std::move(request);
        if (!popup)
            co_return nullptr;
        T* typed = dynamic_cast<T*>(popup);
        if (!typed)
            throw std::logic_error(std::string("popup ") + ToString(popup->GetPopupType()) + " is not a " +
                                   typeid(T).name());
        co_return typed;
    }
};

} // namespace game
