#pragma once
// TaskCompletionSource: turns a callback (ad closed, popup answered, download done) into an awaitable Task.
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine::tasks {

/// Completed once through trySetResult / trySetException / trySetCanceled. Copies share one completion, so a
/// callback can capture a copy. Tasks from task() that are waiting resume synchronously, inside the trySet*
/// call, in the order task() was called. When the last copy is destroyed without completing, the source is
/// canceled, so nothing waits forever on a popup or ad that went away.
template <class T = void> class TaskCompletionSource {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    TaskCompletionSource() : owner_(std::make_shared<Owner>()) {}
    TaskCompletionSource(const TaskCompletionSource&) = default;
    TaskCompletionSource& operator=(const TaskCompletionSource&) = default;

    /// A task that finishes like this source. May be called any number of times.
    [[nodiscard]] Task<T> task() const { return awaitCompletion(owner_->state); }

    /// Completes with `value`; false if already completed.
    bool trySetResult(Stored value) requires(!std::is_void_v<T>) {
        return owner_->state->complete(std::move(value), nullptr);
    }
    /// Completes a void source; false if already completed.
    bool trySetResult() requires std::is_void_v<T> { return owner_->state->complete(Stored{}, nullptr); }
    /// Fails the tasks with `error` (a null one becomes std::invalid_argument); false if already completed.
    bool trySetException(std::exception_ptr error) {
        if (!error)
            error = std::make_exception_ptr(std::invalid_argument("trySetException: null exception"));
        return owner_->state->complete(std::nullopt, std::move(error));
    }
    /// Cancels the tasks (OperationCanceledException); false if already completed.
    bool trySetCanceled() { return owner_->state->cancel(); }

    [[nodiscard]] bool isCompleted() const noexcept { return owner_->state->completed; }

private:
    struct State {
        std::optional<Stored> value;
        std::exception_ptr error;
        bool completed = false;
        std::vector<std::coroutine_handle<>> waiters;

        bool complete(std::optional<Stored> v, std::exception_ptr e) {
            if (completed)
                return false;
            completed = true;
            value = std::move(v);
            error = std::move(e);
            auto ready = std::exchange(waiters, {});
            for (auto h : ready)
                h.resume();
            return true;
        }
        bool cancel() {
            return !completed && complete(std::nullopt, std::make_exception_ptr(OperationCanceledException()));
        }
    };

    // Copies of the source share an Owner; the tasks only hold the State, so the Owner's end means abandonment.
    struct Owner {
        std::shared_ptr<State> state = std::make_shared<State>();
        Owner() = default;
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;
        ~Owner() {
            auto keep = state;
            keep->cancel();
        }
    };

    struct Awaiter {
        State& state;
        bool await_ready() const noexcept { return state.completed; }
        void await_suspend(std::coroutine_handle<> h) { state.waiters.push_back(h); }
        void await_resume() const noexcept {}
    };

    static Task<T> awaitCompletion(std::shared_ptr<State> state) {
        co_await Awaiter{*state};
        if (state->error)
            std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>)
            co_return *state->value;
    }

    std::shared_ptr<Owner> owner_;
};

} // namespace engine::tasks
