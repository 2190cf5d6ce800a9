#pragma once
// The popup table: one template per popup type.
#include "game/core/ui_manager/popup_type.h"

#include <functional>
#include <memory>

namespace engine::di {
class Container;
}

namespace game {

class BasePopup;

/// How to make one popup: `instantiate` builds the popup's layout and injects it from the requester's
/// container (typically the payload the requester bound there).
struct PopupTemplate {
    PopupType popupType = PopupType::NONE;
    std::function<std::unique_ptr<BasePopup>(engine::di::Container&)> instantiate;
};

class IPopupContainer {
public:
    virtual ~IPopupContainer() = default;
    /// The template for `queueItemPopupType` in `o`; false (and `o` null) when there is none.
    virtual bool TryFindByType(PopupType queueItemPopupType, const PopupTemplate*& o) const = 0;
};

} // namespace game
