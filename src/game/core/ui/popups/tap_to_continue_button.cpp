/*
 * Keeps a button hidden for a given delay, then fades it in and finally lets it take the pointer.
 * Show starts the Appear coroutine, which waits on the scheduler and then hands the fade to the
 * tween manager. Both can outlast the call that started them, so a shared alive flag, a
 * cancellation token and a tween id tie them to the node's lifetime.
 */
#include "game/core/ui/popups/tap_to_continue_button.h"

#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/core/ui/popups/popup_layout.h"

#include <stdexcept>

namespace game {

using engine::tasks::OperationCanceledException;
using engine::tasks::Task;

TapToContinueButton::TapToContinueButton(std::string name, const PopupKit& kit, const engine::ui::Layout& layout,
                                         engine::Color color)
    : engine::ui::UiNode(std::move(name)), _tweens(kit.tweens), _scheduler(kit.scheduler) {
    // Checked once here, because the destructor, Show and Appear dereference both pointers without
    // testing them.
    if (!_tweens || !_scheduler)
        throw std::invalid_argument("TapToContinueButton needs the tween manager and the scheduler");
    setLayout(layout);
    _tapToContinueButton = &popup_layout::AddButton(
        *this, kit, "Button", engine::ui::Layout::at(engine::ui::Anchor::Center, {}, layout.size), color, {});
    setVisible(false);
}

// The flag is cleared first, so an Appear that resumes from here on leaves the node alone. The
// fade's callbacks hold a raw pointer to this node, so the tween must be killed as well.
TapToContinueButton::~TapToContinueButton() {
    *_alive = false;
    _tweens->killById(this, false);
    _cancellationTokenSource.cancel();
}

engine::rx::Observable<Button*> TapToContinueButton::OnTapButtonAction() const {
    return _tapToContinueButton->OnClick();
}

bool TapToContinueButton::Interactable() const {
    return _tapToContinueButton->blocksPointer();
}

void TapToContinueButton::SetInteractable(bool interactable) {
    _tapToContinueButton->setBlocksPointer(interactable);
}

void TapToContinueButton::Show(float seconds, std::string title) {
    popup_layout::SetFirstText(*_tapToContinueButton, std::move(title));
    // A cancelled source stays cancelled, so each Show needs a new one to work after Stop.
    _cancellationTokenSource = engine::tasks::CancellationTokenSource();
    Appear(*_scheduler, this, _alive, _cancellationTokenSource.token(), seconds).forget();
}

// This reaches only an appearance that is still waiting; a fade that has already begun runs on.
void TapToContinueButton::Stop() {
    _cancellationTokenSource.cancel();
}

// Static, with its own share of the flag, so the coroutine can test `alive` after the node has
// been destroyed.
Task<> TapToContinueButton::Appear(engine::tasks::Scheduler& scheduler, TapToContinueButton* self,
                                   std::shared_ptr<bool> alive, engine::tasks::CancellationToken token, float seconds) {
    // Awaitables are named locals in these coroutines: g++ 12 mishandles temporaries with captures inside a
    // co_await expression.
    auto wait = scheduler.delay(seconds, engine::tasks::TimeKind::Scaled, token);
    try {
        co_await wait;
    } catch (const OperationCanceledException&) {
        co_return;
    }
    // The flag must be tested before `self` is read, since the pointer may dangle by now.
    if (!*alive || self->_cancellationTokenSource.isCancellationRequested())
        co_return;
    self->setVisible(true);
    // Zero alpha and no pointer input are set along with visibility, so the button neither flashes
    // nor takes an early tap.
    self->setAlpha(0.0f);
    self->SetInteractable(false);
    self->_tweens->to(0.0f, 1.0f, 1.0f, [self](float a) { self->setAlpha(a); })
        .setEase(engine::tween::Ease::OutQuad)
        .setId(self)
        .onComplete([self] { self->SetInteractable(true); });
}

} // namespace game
