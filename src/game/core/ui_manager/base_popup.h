#pragma once
// BasePopup: the base of every popup. A popup is a full-screen node under the popups root with its own canvas;
// Show and Hide push its lifecycle events around four overridable hooks.
#include "engine/rx/subject.h"
#include "engine/tasks/task.h"
#include "engine/ui/ui_node.h"
#include "game/core/ui_manager/i_popup.h"
#include "game/core/ui_manager/popup_canvas.h"

#include <memory>
#include <string>

namespace game {

class VisualController;

class BasePopup : public engine::ui::UiNode, public IPopup {
public:
    /// A popup of `popupType`; its node fills its parent.
    explicit BasePopup(PopupType popupType, std::string name = {});
    ~BasePopup() override;

    [[nodiscard]] engine::rx::Observable<IPopup*> OnPopupStartShowing() const final;
    [[nodiscard]] engine::rx::Observable<IPopup*> OnPopupShowed() const final;
    [[nodiscard]] engine::rx::Observable<IPopup*> OnPopupStartHiding() const final;
    [[nodiscard]] engine::rx::Observable<IPopup*> OnPopupHidden() const final;
    [[nodiscard]] PopupType GetPopupType() const final { return _popupType; }
    [[nodiscard]] PopupCanvas& RootCanvas() final { return _rootCanvas; }

    /// Pushes start-showing, awaits BeforeShow and AfterShow, pushes showed. A failing hook ends the task with its
    /// error and the last event is not pushed.
    engine::tasks::Task<> Show(bool isImmediately) final;
    /// The same with start-hiding, BeforeHide, AfterHide and hidden.
    engine::tasks::Task<> Hide(bool isImmediately) final;

    /// The sorting order of the popup's canvas.
    [[nodiscard]] int Order() const final { return _rootCanvas.SortingOrder(); }
    void SetOrder(int order) final { _rootCanvas.SetSortingOrder(order); }

    /// Nothing in the base.
    void Initialize() override {}
    void Deinitialize() override {}
    /// The per-frame step, run by the controller while the popup's object is active. Nothing in the base.
    virtual void Update() {}
    /// The desktop's Esc (a device's back key) while this popup is on top: presses its close or continue button
    /// where it has one that can be pressed now. Returns whether a button was pressed; none in the base.
    virtual bool OnBackPressed() { return false; }

    /// The popup's show and hide animation ("show" and "hide" states), played by the base hooks; none shows and
    /// hides at once.
    void SetVisualController(std::unique_ptr<VisualController> visual);
    [[nodiscard]] VisualController* Visual() const { return _visual.get(); }

protected:
    /// Hooks of the show and hide sequences. AfterShow plays the "show" animation and BeforeHide the "hide" one
    /// (jumping to their ends when `isImmediately`); without an animation, and in the other two, they complete at
    /// once.
    virtual engine::tasks::Task<> BeforeShow(bool isImmediately);
    virtual engine::tasks::Task<> AfterShow(bool isImmediately);
    virtual engine::tasks::Task<> BeforeHide(bool isImmediately);
    virtual engine::tasks::Task<> AfterHide(bool isImmediately);

    /// The four subjects, for a derived popup that pushes its own events.
    [[nodiscard]] engine::rx::Subject<IPopup*>& WasPopupStartShowing() { return _wasPopupStartShowing; }
    [[nodiscard]] engine::rx::Subject<IPopup*>& WasPopupShowed() { return _wasPopupShowed; }
    [[nodiscard]] engine::rx::Subject<IPopup*>& WasPopupStartHiding() { return _wasPopupStartHiding; }
    [[nodiscard]] engine::rx::Subject<IPopup*>& WasPopupHidden() { return _wasPopupHidden; }

private:
    engine::tasks::Task<> PlayVisual(const char* state, bool isImmediately);

    engine::rx::Subject<IPopup*> _wasPopupStartShowing;
    engine::rx::Subject<IPopup*> _wasPopupShowed;
    engine::rx::Subject<IPopup*> _wasPopupStartHiding;
    engine::rx::Subject<IPopup*> _wasPopupHidden;
    PopupType _popupType;
    PopupCanvas _rootCanvas;
    std::unique_ptr<VisualController> _visual;
};

} // namespace game
