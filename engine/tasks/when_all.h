#pragma once
// Combinators over several tasks: whenAll waits for every task, whenAny for the first to finish.
#include "engine/tasks/task.h"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::tasks {
namespace detail {

// Takes the failure of the first faulted task, else of the first canceled one, and frees every task, so the
// failures not taken are reported now rather than when the combinator's frame goes away.
template <class T> std::exception_ptr takeFirstFailure(std::vector<Task<T>>& tasks) {
    std::exception_ptr first;
    for (int pass = 0; pass < 2 && !first; ++pass) {
        for (auto& t : tasks) {
            if (pass == 0 ? !t.isFaulted() : !t.isCanceled())
                continue;
            try {
                t.result();
            } catch (...) {
                first = std::current_exception();
            }
            break;
        }
    }
    if (first)
        tasks.clear();
    return first;
}

struct AnyState {
    std::optional<std::size_t> winner;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
};

struct AnyAwaiter {
    AnyState& state;
    bool await_ready() const noexcept { return state.winner.has_value(); }
    void await_suspend(std::coroutine_handle<> h) noexcept { state.waiter = h; }
    void await_resume() const noexcept {}
};

// Awaits one task of a whenAny. The first to finish hands over its index (and failure); a later one that fails
// rethrows, so its failure reaches the unhandled-exception handler.
template <class T> Task<> watchForAny(Task<T> task, std::size_t index, std::shared_ptr<AnyState> state) {
    std::exception_ptr error;
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (state->winner) {
        if (error)
            std::rethrow_exception(error);
        co_return;
    }
    state->winner = index;
    state->error = error;
    if (auto waiter = std::exchange(state->waiter, {}))
        waiter.resume();
}

} // namespace detail

/// Results of all tasks, in order, once every one has finished. If any failed, fails with the first faulted
/// task's exception (by index), else the first canceled one's; the other failures go to the unhandled handler
/// at that moment.
template <class T> Task<std::vector<T>> whenAll(std::vector<Task<T>> tasks) {
    for (auto& t : tasks)
        co_await detail::waitDone(t);
    if (auto error = detail::takeFirstFailure(tasks))
        std::rethrow_exception(error);
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& t : tasks)
        results.push_back(std::move(t).result());
    co_return results;
}

/// Finishes once every task has; failures as for the value form.
inline Task<> whenAll(std::vector<Task<>> tasks) {
    for (auto& t : tasks)
        co_await detail::waitDone(t);
    if (auto error = detail::takeFirstFailure(tasks))
        std::rethrow_exception(error);
}

/// Index of the first task to finish (the lowest index if several already have). If that task failed, fails the
/// same way. The others keep running detached; their failures go to the unhandled handler. Fails with
/// std::invalid_argument for an empty list.
template <class T> Task<std::size_t> whenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty())
        throw std::invalid_argument("whenAny: no tasks");
    auto state = std::make_shared<detail::AnyState>();
    for (std::size_t i = 0; i < tasks.size(); ++i)
        detail::watchForAny(std::move(tasks[i]), i, state).forget();
    if (!state->winner)
        co_await detail::AnyAwaiter{*state};
    if (state->error)
        std::rethrow_exception(state->error);
    co_return *state->winner;
}

} // namespace engine::tasks
