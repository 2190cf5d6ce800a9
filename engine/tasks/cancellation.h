#pragma once
// Cooperative cancellation for task flows: a CancellationTokenSource owns the "cancel" button, the tokens it
// hands out let awaitables and callbacks notice it.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine::tasks {

/// Thrown into a coroutine whose wait was cancelled. A task ending with it counts as canceled, not faulted.
class OperationCanceledException : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override { return "operation was canceled"; }
};

namespace detail {
struct CancellationState;
}

/// Handle to one callback registered on a token. Copyable; destroying it does not unregister.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    /// Removes the callback if it has not run yet; later calls do nothing.
    void unregister();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}

    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

/// Copyable view of a source's cancellation. Default-constructed: never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    [[nodiscard]] bool isCancellationRequested() const noexcept;
    /// False for the default token, which can never be cancelled.
    [[nodiscard]] bool canBeCanceled() const noexcept { return state_ != nullptr; }
    /// Throws OperationCanceledException when cancelled.
    void throwIfCancellationRequested() const;

    /// Runs `callback` once on cancellation, synchronously inside cancel(), in registration order. Runs it at
    /// once when already cancelled; never runs it for the default token.
    CancellationRegistration registerCallback(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> state_;
};

/// Owner of a cancellation. Move-only; destroying it does not cancel (its tokens simply never get cancelled,
/// and a linked source stops listening to its parents).
class CancellationTokenSource {
public:
    CancellationTokenSource();
    /// A source that is also cancelled as soon as any of `parents` is (at once if one already is).
    static CancellationTokenSource createLinked(const std::vector<CancellationToken>& parents);

    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&& other) noexcept;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    ~CancellationTokenSource();

    /// Requests cancellation and runs the registered callbacks. Later calls do nothing.
    void cancel();
    [[nodiscard]] bool isCancellationRequested() const noexcept;
    [[nodiscard]] CancellationToken token() const { return CancellationToken(state_); }

private:
    void unlinkParents();

    std::shared_ptr<detail::CancellationState> state_;
};

} // namespace engine::tasks
