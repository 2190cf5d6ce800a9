#pragma once
// Task<T>: the coroutine type of the game's asynchronous flows (scene loads, popups, ad requests, queues).
//
// A Task starts eagerly: calling the coroutine runs it up to its first suspension. It then lives on its own:
// destroying the Task object (or calling forget()) detaches it, it keeps running and frees its frame when it
// finishes. Failures are never lost: an exception nobody observed (through co_await or result()) goes to the
// unhandled-exception handler of the Scheduler the task is tied to, or to stderr when there is none.
//
// A task is tied to a Scheduler when the coroutine takes a `Scheduler&` parameter, when it awaits one of the
// scheduler's awaitables, or through a task it awaits / that awaits it.
#include "engine/tasks/cancellation.h"

#include <cassert>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine::tasks {

class Scheduler;

template <class T = void> class Task;

namespace detail {

/// Holder of a scheduler's unhandled-exception handler; tasks refer to it weakly.
struct ErrorSink {
    std::function<void(std::exception_ptr)> handler;
};

/// Passes `error` to the sink's handler, or writes it to stderr when the sink is gone or has no handler.
void reportUnhandled(const std::weak_ptr<ErrorSink>& sink, std::exception_ptr error) noexcept;
/// Writes "unhandled task exception: <what>" to stderr.
void writeToStderr(const std::exception_ptr& error) noexcept;
/// The sink of `scheduler` (defined with Scheduler).
std::weak_ptr<ErrorSink> errorSinkOf(const Scheduler& scheduler) noexcept;

/// State shared by every task promise.
class PromiseBase {
public:
    PromiseBase() = default;
    /// Coroutine parameters: a `Scheduler&` among them ties the task to that scheduler.
    template <class... Args> explicit PromiseBase(Args&... args) { (adoptFrom(args), ...); }

    std::suspend_never initial_suspend() noexcept { return {}; }

    /// At the end: resume the awaiting coroutine, or, for a detached task, report an unobserved failure and
    /// free the frame.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            p.done = true;
            if (p.continuation)
                return p.continuation;
            if (p.detached) {
                p.reportIfUnobserved();
                h.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept {
        error = std::current_exception();
        try {
            throw;
        } catch (const OperationCanceledException&) {
            canceled = true;
        } catch (...) {
        }
    }

    /// Ties this task to `s` unless it is already tied to a live scheduler.
    void adoptSink(const std::weak_ptr<ErrorSink>& s) noexcept {
        if (sink.expired())
            sink = s;
    }

    void reportIfUnobserved() noexcept {
        if (error && !canceled && !observed) {
            observed = true;
            reportUnhandled(sink, error);
        }
    }

    std::coroutine_handle<> continuation; // the coroutine awaiting this one
    std::exception_ptr error;
    std::weak_ptr<ErrorSink> sink;
    bool done = false;
    bool canceled = false; // error is an OperationCanceledException
    bool observed = false; // error was rethrown to someone
    bool detached = false; // no Task object owns the frame any more

private:
    template <class A> void adoptFrom([[maybe_unused]] A& arg) noexcept {
        if constexpr (std::is_same_v<std::remove_cv_t<A>, Scheduler>)
            sink = errorSinkOf(arg);
    }
};

/// Shares the scheduler tie between an awaiting and an awaited task.
inline void linkSinks(PromiseBase& a, PromiseBase& b) noexcept {
    if (a.sink.expired()) {
        a.sink = b.sink;
    } else if (b.sink.expired()) {
        b.sink = a.sink;
    }
}

template <class T> class Promise : public PromiseBase {
public:
    using PromiseBase::PromiseBase;
    Task<T> get_return_object() noexcept;
    void return_value(T v) { value.emplace(std::move(v)); }
    std::optional<T> value;
};

template <> class Promise<void> : public PromiseBase {
public:
    using PromiseBase::PromiseBase;
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

enum class AwaitMode { Copy, Move, DoneOnly };

/// co_await on a Task. DoneOnly waits for the end without observing the outcome (used by the combinators).
template <class T, AwaitMode Mode> struct TaskAwaiter {
    using Result = std::conditional_t<Mode == AwaitMode::DoneOnly, void, T>;

    std::coroutine_handle<Promise<T>> handle;

    // Always goes through await_suspend, so the two tasks share their scheduler tie even when this one is done.
    bool await_ready() const noexcept { return false; }

    template <class P> bool await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        Promise<T>& p = handle.promise();
        if constexpr (std::is_base_of_v<PromiseBase, P>)
            linkSinks(awaiting.promise(), p);
        if (p.done)
            return false;
        assert(!p.continuation && "a task can be awaited by one coroutine at a time");
        p.continuation = awaiting;
        return true;
    }

    Result await_resume() {
        // The Task object was dropped while we waited: nobody else will free the frame.
        struct FreeIfDetached {
            std::coroutine_handle<Promise<T>> h;
            ~FreeIfDetached() {
                if (h.promise().detached)
                    h.destroy();
            }
        } guard{handle};
        if constexpr (Mode != AwaitMode::DoneOnly) {
            Promise<T>& p = handle.promise();
            p.observed = true;
            if (p.error)
                std::rethrow_exception(p.error);
            if constexpr (!std::is_void_v<T>) {
                if constexpr (Mode == AwaitMode::Move) {
                    return std::move(*p.value);
                } else {
                    return *p.value;
                }
            }
        }
    }
};

template <class T> TaskAwaiter<T, AwaitMode::DoneOnly> waitDone(Task<T>& task) noexcept;

} // namespace detail

/// Result of an asynchronous flow. Move-only owner of a running or finished coroutine; see the file comment.
/// `co_await task` yields the result or rethrows the failure (an lvalue Task copies the result, an rvalue moves
/// it); only one coroutine may await a given task at a time.
template <class T> class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using ValueType = T;

    /// Empty: no coroutine. Only assignment and destruction are meaningful.
    Task() noexcept = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    /// A finished task is freed (an unobserved failure is reported); a running one is detached and keeps going.
    ~Task() { release(); }

    /// Has a coroutine (not empty, moved-from or forgotten).
    [[nodiscard]] bool valid() const noexcept { return static_cast<bool>(handle_); }
    /// Finished in any way: result, failure or cancellation.
    [[nodiscard]] bool isDone() const noexcept { return handle_ && handle_.promise().done; }
    /// Finished with an exception other than OperationCanceledException.
    [[nodiscard]] bool isFaulted() const noexcept { return isDone() && handle_.promise().error && !isCanceled(); }
    /// Finished with OperationCanceledException.
    [[nodiscard]] bool isCanceled() const noexcept { return isDone() && handle_.promise().canceled; }
    /// Finished with a result.
    [[nodiscard]] bool isSucceeded() const noexcept { return isDone() && !handle_.promise().error; }

    /// The result (copied); rethrows the failure. Throws std::logic_error if the task is not finished.
    T result() const& { return take<detail::AwaitMode::Copy>(); }
    /// The result, moved out.
    T result() && { return take<detail::AwaitMode::Move>(); }

    /// Lets the task run on without an owner. If it fails (now or later), the failure goes to the handler.
    void forget() noexcept { release(); }

    detail::TaskAwaiter<T, detail::AwaitMode::Copy> operator co_await() & noexcept {
        assert(handle_ && "awaiting an empty task");
        return {handle_};
    }
    detail::TaskAwaiter<T, detail::AwaitMode::Move> operator co_await() && noexcept {
        assert(handle_ && "awaiting an empty task");
        return {handle_};
    }

    /// An already finished task holding `value`.
    template <class U = T>
    requires(!std::is_void_v<U>) static Task fromResult(std::type_identity_t<U> value) { co_return std::move(value); }
    /// An already finished void task.
    static Task completed() requires std::is_void_v<T> { co_return; }
    /// An already failed (or, with OperationCanceledException, canceled) task. `error` must not be null.
    static Task fromException(std::exception_ptr error) {
        assert(error && "fromException needs an exception");
        std::rethrow_exception(std::move(error));
        co_await std::suspend_never{}; // makes this a coroutine; never reached
    }

private:
    friend class detail::Promise<T>;
    template <class U>
    friend detail::TaskAwaiter<U, detail::AwaitMode::DoneOnly> detail::waitDone(Task<U>& task) noexcept;

    explicit Task(std::coroutine_handle<promise_type> h) noexcept : handle_(h) {}

    template <detail::AwaitMode Mode> T take() const {
        if (!isDone())
            throw std::logic_error("Task::result: the task has not finished");
        auto& p = handle_.promise();
        p.observed = true;
        if (p.error)
            std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) {
            if constexpr (Mode == detail::AwaitMode::Move) {
                return std::move(*p.value);
            } else {
                return *p.value;
            }
        }
    }

    void release() noexcept {
        if (!handle_)
            return;
        auto& p = handle_.promise();
        if (p.done) {
            p.reportIfUnobserved();
            handle_.destroy();
        } else {
            p.detached = true;
        }
        handle_ = {};
    }

    std::coroutine_handle<promise_type> handle_;
};

namespace detail {

template <class T> Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

template <class T> TaskAwaiter<T, AwaitMode::DoneOnly> waitDone(Task<T>& task) noexcept {
    return {task.handle_};
}

} // namespace detail
} // namespace engine::tasks
