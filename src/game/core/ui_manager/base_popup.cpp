/*
 * Runs a popup's show and hide as coroutines that push a start event, await two hooks one after
 * the other and push an end event. The base hooks animate after BeforeShow on the way in and
 * before AfterHide on the way out, both through PlayVisual. Without a controller, or with an
 * immediate request, no frame is awaited there.
 */
#include "game/core/ui_manager/base_popup.h"

#include "engine/ui/layout.h"
#include "game/core/ui/tweens/visual_controller.h"

namespace game {

using engine::tasks::Task;

BasePopup::BasePopup(PopupType popupType, std::string name)
    : engine::ui::UiNode(std::move(name)), _popupType(popupType), _rootCanvas(*this) {
    setLayout(engine::ui::Layout::stretch());
}

// Defined here because deleting the controller held by _visual needs the complete VisualController
// type, which the header only forward declares.
BasePopup::~BasePopup() = default;

engine::rx::Observable<IPopup*> BasePopup::OnPopupStartShowing() const {
    return _wasPopupStartShowing.asObservable();
}

engine::rx::Observable<IPopup*> BasePopup::OnPopupShowed() const {
    return _wasPopupShowed.asObservable();
}

engine::rx::Observable<IPopup*> BasePopup::OnPopupStartHiding() const {
    return _wasPopupStartHiding.asObservable();
}

engine::rx::Observable<IPopup*> BasePopup::OnPopupHidden() const {
    return _wasPopupHidden.asObservable();
}

Task<> BasePopup::Show(bool isImmediately) {
    _wasPopupStartShowing.onNext(this);
    Task<> before = BeforeShow(isImmediately);
    co_await before;
    Task<> after = AfterShow(isImmediately);
    co_await after;
    _wasPopupShowed.onNext(this);
}

Task<> BasePopup::Hide(bool isImmediately) {
    _wasPopupStartHiding.onNext(this);
    Task<> before = BeforeHide(isImmediately);
    co_await before;
    Task<> after = AfterHide(isImmediately);
    co_await after;
    _wasPopupHidden.onNext(this);
}

Task<> BasePopup::BeforeShow(bool) {
    return Task<>::completed();
}

Task<> BasePopup::AfterShow(bool isImmediately) {
    return PlayVisual(VisualController::kShow, isImmediately);
}

Task<> BasePopup::BeforeHide(bool isImmediately) {
    return PlayVisual(VisualController::kHide, isImmediately);
}

void BasePopup::SetVisualController(std::unique_ptr<VisualController> visual) {
    // Replacing a controller destroys the old one, and a state it was still playing ends canceled.
    _visual = std::move(visual);
}

Task<> BasePopup::PlayVisual(const char* state, bool isImmediately) {
    if (!_visual)
        return Task<>::completed();
    if (isImmediately) {
        _visual->JumpToState(state);
        return Task<>::completed();
    }
    // Starting "hide" during "show" completes the replaced task, so the pending Show goes on to
    // push its showed event.
    return _visual->PlayState(state, false);
}

Task<> BasePopup::AfterHide(bool) {
    return Task<>::completed();
}

} // namespace game
