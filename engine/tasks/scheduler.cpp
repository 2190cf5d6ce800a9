/*
 * Waiting coroutines hang in a doubly linked list whose nodes, the Wait objects, live in the
 * coroutine frames themselves. await_suspend() appends a node, tick() polls the nodes from the
 * front and resumes those that are over, and the destructor resumes the rest as cancelled. A node
 * is unlinked before its coroutine resumes, because the resumed code may destroy it.
 */
#include "engine/tasks/scheduler.h"

#include <algorithm>
#include <utility>

namespace engine::tasks {
namespace {

// Slack for floating-point sums: ten ticks of 0.1 s should finish a 1 s delay.
constexpr double kTimeEpsilon = 1e-9;

} // namespace

std::weak_ptr<detail::ErrorSink> detail::errorSinkOf(const Scheduler& scheduler) noexcept {
    return scheduler.sink_;
}

Scheduler::Scheduler() : sink_(std::make_shared<detail::ErrorSink>()) {
    sink_->handler = [](std::exception_ptr e) { detail::writeToStderr(e); };
}

Scheduler::~Scheduler() {
    // With closing_ set, waits begun by the resumed coroutines are not queued, so the list drains.
    // head_ is read afresh each round because a resumed coroutine may destroy other waits.
    closing_ = true;
    while (head_) {
        Wait& w = *head_;
        unlink(w);
        w.canceled_ = true;
        w.handle_.resume();
    }
}

void Scheduler::tick(double scaledDelta, double unscaledDelta) {
    if (ticking_)
        return;
    ticking_ = true;
    struct Reset {
        Scheduler& s;
        ~Reset() {
            s.ticking_ = false;
            s.cursor_ = nullptr;
        }
    } reset{*this};
    ++frame_;
    // Zero stands first in std::max, so a NaN delta also becomes 0.
    const double scaled = std::max(0.0, scaledDelta);
    const double unscaled = std::max(0.0, unscaledDelta);
    scaledDelta_ = scaled;
    unscaledDelta_ = unscaled;
    const std::uint64_t limit = nextSeq_; // waits begun from here on wait for the next tick
    cursor_ = head_;
    while (cursor_ && cursor_->seq_ < limit) {
        Wait& w = *cursor_;
        // Step on before resuming; if the resumed coroutine destroys the next wait, unlink() moves
        // cursor_ past it.
        cursor_ = w.next_;
        if (!w.poll(scaled, unscaled))
            continue;
        unlink(w);
        w.handle_.resume(); // `w` lives in that frame: gone after this
    }
}

Scheduler::Wait Scheduler::delay(double seconds, TimeKind kind, CancellationToken ct) {
    return Wait(*this, Wait::Kind::Delay, std::move(ct), kind, std::max(0.0, seconds));
}

Scheduler::Wait Scheduler::nextFrame(CancellationToken ct) {
    return Wait(*this, Wait::Kind::Frame, std::move(ct));
}

Scheduler::Wait Scheduler::waitUntil(std::function<bool()> pred, CancellationToken ct) {
    return Wait(*this, Wait::Kind::Until, std::move(ct), TimeKind::Scaled, 0.0, std::move(pred), true);
}

Scheduler::Wait Scheduler::waitWhile(std::function<bool()> pred, CancellationToken ct) {
    return Wait(*this, Wait::Kind::Until, std::move(ct), TimeKind::Scaled, 0.0, std::move(pred), false);
}

void Scheduler::setUnhandledExceptionHandler(std::function<void(std::exception_ptr)> handler) {
    sink_->handler = std::move(handler);
}

void Scheduler::enqueue(Wait& w) {
    w.seq_ = nextSeq_++;
    w.prev_ = tail_;
    w.next_ = nullptr;
    (tail_ ? tail_->next_ : head_) = &w;
    tail_ = &w;
    w.queued_ = true;
    ++waiting_;
}

void Scheduler::unlink(Wait& w) noexcept {
    if (!w.queued_)
        return;
    if (cursor_ == &w)
        cursor_ = w.next_;
    (w.prev_ ? w.prev_->next_ : head_) = w.next_;
    (w.next_ ? w.next_->prev_ : tail_) = w.prev_;
    w.prev_ = w.next_ = nullptr;
    w.queued_ = false;
    --waiting_;
}

Scheduler::Wait::~Wait() {
    if (queued_)
        scheduler_->unlink(*this);
}

// Cancellation is checked first, so it wins over a delay that would end in the same tick. An
// exception from the predicate is stored here and rethrown by await_resume().
bool Scheduler::Wait::poll(double scaled, double unscaled) noexcept {
    if (token_.isCancellationRequested()) {
        canceled_ = true;
        return true;
    }
    switch (kind_) {
    case Kind::Delay:
        // A 0.25 s delay under 0.1 s ticks goes 0.15, 0.05, -0.05 and ends on the third.
        remaining_ -= timeKind_ == TimeKind::Scaled ? scaled : unscaled;
        return remaining_ <= kTimeEpsilon;
    case Kind::Frame:
        return true;
    case Kind::Until:
        if (!pred_)
            return true;
        try {
            return pred_() == expected_;
        } catch (...) {
            error_ = std::current_exception();
            return true;
        }
    }
    return true;
}

} // namespace engine::tasks
