/*
 * Gives views their visual part's position and scale, and a delayed action that a newer call or
 * the destructor cancels. The action waits in a free coroutine, tied to the view only by a
 * cancellation token and a shared flag that HasPendingAnimation reads.
 */
#include "game/core/elements/base_element_view.h"

#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "game/core/elements/element_visual.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace game {
namespace {

// Runs apart from the view: it touches nothing of it, so the view may be destroyed while it waits.
engine::tasks::Task<void> runAfterDelay(engine::tasks::Scheduler& scheduler, engine::tasks::CancellationToken token,
                                        std::shared_ptr<bool> pending, std::function<void()> action) {
    co_await scheduler.delay(BaseElementView::kPositiveAnimationSeconds, engine::tasks::TimeKind::Scaled, token);
    if (token.isCancellationRequested())
        co_return;
    *pending = false;
    // The flag is already down, so the action sees nothing pending and may itself start a new
    // animation.
    if (action)
        action();
}

} // namespace

BaseElementView::BaseElementView(std::string name, engine::tasks::Scheduler* scheduler)
    : Node(std::move(name)), m_scheduler(scheduler) {}

BaseElementView::~BaseElementView() {
    if (m_cancellationTokenSource)
        m_cancellationTokenSource->cancel();
}

engine::Vector3 BaseElementView::Position() const { return m_view ? m_view->worldPosition() : worldPosition(); }

void BaseElementView::ChangeSize(float size) {
    if (m_view)
        m_view->scale = {size, size, size};
}

void BaseElementView::PlayPositiveAnimation(std::function<void()> action) {
    if (!m_scheduler)
        throw std::logic_error("BaseElementView::PlayPositiveAnimation: view '" + name() + "' has no scheduler");
    // The source outlives a finished action, so this branch also runs when nothing waits; lowering
    // the flag again then changes nothing.
    if (m_cancellationTokenSource) {
        m_cancellationTokenSource->cancel();
        *m_pending = false;
    }
    m_cancellationTokenSource.emplace();
    // Each call gets its own flag, so an earlier coroutine that still holds the old one cannot
    // mark the new action as done.
    m_pending = std::make_shared<bool>(true);
    runAfterDelay(*m_scheduler, m_cancellationTokenSource->token(), m_pending, std::move(action)).forget();
}

bool BaseElementView::HasPendingAnimation() const { return m_pending && *m_pending; }

} // namespace game
