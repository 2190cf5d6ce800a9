#pragma once
// Scheduler: the frame loop's hook for tasks. Coroutines await its delays and frame waits; tick() resumes them.
#include "engine/rx/time_kind.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine::tasks {

using TimeKind = engine::rx::TimeKind;

/// Resumes waiting coroutines from tick(), in the order they started waiting. A wait begun during a tick (by a
/// coroutine resumed in it) is first looked at on the next tick. Waiting allocates nothing (the awaitable lives
/// in the coroutine frame), and neither does a steady-state tick.
///
/// Cancellation: a wait whose token is already cancelled when awaited throws OperationCanceledException at once;
/// a token cancelled during the wait makes the coroutine resume with that exception on the next tick (never
/// inside cancel()).
///
/// Destroying the scheduler resumes every coroutine still waiting with OperationCanceledException (and waits
/// begun then fail the same way at once), so no frame is left behind. Do not destroy it from inside tick().
class Scheduler {
public:
    class Wait;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Called once per frame/step. Negative deltas count as 0. A tick() from inside a resumed task is ignored.
    void tick(double scaledDelta, double unscaledDelta);

    /// Completes once `seconds` of `kind` time have passed over the following ticks; 0 completes on the next tick.
    [[nodiscard]] Wait delay(double seconds, TimeKind kind = TimeKind::Scaled, CancellationToken ct = {});
    /// Completes on the next tick.
    [[nodiscard]] Wait nextFrame(CancellationToken ct = {});
    /// Checks `pred` once per tick, starting with the next one, and completes when it returns true. An exception
    /// thrown by `pred` is rethrown into the awaiting coroutine.
    [[nodiscard]] Wait waitUntil(std::function<bool()> pred, CancellationToken ct = {});
    /// Like waitUntil, completing when `pred` returns false.
    [[nodiscard]] Wait waitWhile(std::function<bool()> pred, CancellationToken ct = {});

    /// Receives failures nobody observed, from tasks tied to this scheduler. Default: the message goes to stderr.
    void setUnhandledExceptionHandler(std::function<void(std::exception_ptr)> handler);

    /// Coroutines waiting right now.
    [[nodiscard]] std::size_t waitingCount() const noexcept { return waiting_; }
    /// Ticks run so far.
    [[nodiscard]] long long frameCount() const noexcept { return frame_; }
    /// The time of the latest tick (0 before the first), as passed to tick() with negatives made 0.
    [[nodiscard]] double deltaTime(TimeKind kind = TimeKind::Scaled) const noexcept {
        return kind == TimeKind::Scaled ? scaledDelta_ : unscaledDelta_;
    }

private:
    friend std::weak_ptr<detail::ErrorSink> detail::errorSinkOf(const Scheduler&) noexcept;

    void enqueue(Wait& w);
    void unlink(Wait& w) noexcept;

    std::shared_ptr<detail::ErrorSink> sink_;
    Wait* head_ = nullptr;
    Wait* tail_ = nullptr;
    Wait* cursor_ = nullptr; // next wait the running tick looks at
    std::uint64_t nextSeq_ = 0;
    std::size_t waiting_ = 0;
    long long frame_ = 0;
    double scaledDelta_ = 0.0;
    double unscaledDelta_ = 0.0;
    bool ticking_ = false;
    bool closing_ = false;
};

/// Awaitable returned by the Scheduler; `co_await` it right away. It cannot be copied or moved.
class Scheduler::Wait {
public:
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
    ~Wait();

    [[nodiscard]] bool await_ready() noexcept {
        canceled_ = token_.isCancellationRequested();
        return canceled_;
    }
    template <class P> bool await_suspend(std::coroutine_handle<P> h) {
        if constexpr (std::is_base_of_v<detail::PromiseBase, P>) {
            h.promise().adoptSink(detail::errorSinkOf(*scheduler_));
        }
        handle_ = h;
        if (scheduler_->closing_) {
            canceled_ = true;
            return false;
        }
        scheduler_->enqueue(*this);
        return true;
    }
    void await_resume() const {
        if (canceled_)
            throw OperationCanceledException();
        if (error_)
            std::rethrow_exception(error_);
    }

private:
    friend class Scheduler;
    enum class Kind { Delay, Frame, Until };

    Wait(Scheduler& s, Kind kind, CancellationToken ct, TimeKind timeKind = TimeKind::Scaled, double seconds = 0.0,
         std::function<bool()> pred = {}, bool expected = true)
        : scheduler_(&s), kind_(kind), token_(std::move(ct)), timeKind_(timeKind), remaining_(seconds),
          pred_(std::move(pred)), expected_(expected) {}
    /// True when the wait is over in this tick (finished, cancelled or failed).
    bool poll(double scaled, double unscaled) noexcept;

    Scheduler* scheduler_;
    Kind kind_;
    CancellationToken token_;
    TimeKind timeKind_;
    double remaining_;
    std::function<bool()> pred_;
    bool expected_; // pred_ result that ends the wait
    bool canceled_ = false;
    bool queued_ = false;
    std::exception_ptr error_;
    std::coroutine_handle<> handle_;
    Wait* prev_ = nullptr;
    Wait* next_ = nullptr;
    std::uint64_t seq_ = 0;
};

} // namespace engine::tasks
