#pragma once
// What the popups controller knows of a popup: its four lifecycle streams, its type and canvas, and the show
// and hide sequences.
#include "engine/rx/observable.h"
#include "engine/tasks/task.h"
#include "game/core/ui_manager/i_gui_main_item.h"
#include "game/core/ui_manager/popup_type.h"

namespace game {

class PopupCanvas;

class IPopup : public IGuiMainItem {
public:
    /// Each stream carries the popup itself when it starts showing, has shown, starts hiding and has hidden.
    [[nodiscard]] virtual engine::rx::Observable<IPopup*> OnPopupStartShowing() const = 0;
    [[nodiscard]] virtual engine::rx::Observable<IPopup*> OnPopupShowed() const = 0;
    [[nodiscard]] virtual engine::rx::Observable<IPopup*> OnPopupStartHiding() const = 0;
    [[nodiscard]] virtual engine::rx::Observable<IPopup*> OnPopupHidden() const = 0;
    /// The popup's kind.
    [[nodiscard]] virtual PopupType GetPopupType() const = 0;
    /// The canvas that draws the popup.
    [[nodiscard]] virtual PopupCanvas& RootCanvas() = 0;
    /// Called by the controller right after the popup is created, and after it has hidden.
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    /// Runs the show (hide) sequence; `isImmediately` skips the animations.
    virtual engine::tasks::Task<> Show(bool isImmediately) = 0;
    virtual engine::tasks::Task<> Hide(bool isImmediately) = 0;
};

} // namespace game
