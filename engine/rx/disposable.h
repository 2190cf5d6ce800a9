#pragma once
// Subscription handles. A Disposable is a shared handle to one cleanup action; copies share it, so disposing any
// copy disposes all of them. Nothing here disposes on destruction except ScopedDisposable and CompositeDisposable.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::rx {

class CompositeDisposable;

/// Copyable shared handle to a subscription or any other cleanup action. The action runs at most once.
/// A default-constructed handle is empty: dispose() does nothing and isDisposed() is true (nothing is live).
class Disposable {
public:
    Disposable() = default;

    /// Handle that runs `onDispose` on the first dispose() of any copy.
    static Disposable create(std::function<void()> onDispose);

    /// Runs the cleanup action if it has not run yet; later calls do nothing. Safe to call from inside the action.
    void dispose();
    /// True once dispose() was called on any copy (always true for an empty handle).
    [[nodiscard]] bool isDisposed() const { return !state_ || state_->disposed; }

    /// Handles made by create() whose shared state is still held by some copy, disposed or not: what the
    /// program keeps of its subscriptions (a steady figure over a long run; it climbs when handles pile up).
    [[nodiscard]] static std::size_t liveCount() noexcept;

    /// Adds this handle to `composite` (which disposes it later) and returns it, for chaining after subscribe().
    Disposable& addTo(CompositeDisposable& composite) &;
    /// Same for a temporary, e.g. `subject.subscribe(...).addTo(disposables);`.
    Disposable addTo(CompositeDisposable& composite) &&;

private:
    struct State {
        explicit State(std::function<void()> onDispose);
        ~State();
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        std::function<void()> action;
        bool disposed = false;
    };
    std::shared_ptr<State> state_;
};

/// Owns one Disposable and disposes it when destroyed, reset or move-assigned over. Move-only.
class ScopedDisposable {
public:
    ScopedDisposable() = default;
    /// Takes over `d`; implicit so `ScopedDisposable s = subject.subscribe(...);` reads naturally.
    ScopedDisposable(Disposable d) noexcept : d_(std::move(d)) {} // NOLINT(google-explicit-constructor)
    ScopedDisposable(ScopedDisposable&& other) noexcept = default;
    ScopedDisposable& operator=(ScopedDisposable&& other) noexcept;
    ScopedDisposable(const ScopedDisposable&) = delete;
    ScopedDisposable& operator=(const ScopedDisposable&) = delete;
    ~ScopedDisposable() { d_.dispose(); }

    /// Disposes the held handle and holds `d` instead.
    void reset(Disposable d = {});
    /// Gives up the held handle without disposing it.
    [[nodiscard]] Disposable release() noexcept { return std::exchange(d_, Disposable{}); }
    [[nodiscard]] const Disposable& get() const noexcept { return d_; }

private:
    Disposable d_;
};

/// A bag of Disposables disposed together, typically one per service or view, disposed in its Dispose.
/// Also disposes whatever it still holds when destroyed, so callbacks never outlive their owner. Move-only.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(CompositeDisposable&& other) noexcept;
    CompositeDisposable& operator=(CompositeDisposable&& other) noexcept;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable();

    /// Keeps `d` until dispose()/clear(); once this composite is disposed, `d` is disposed at once instead.
    void add(Disposable d);
    /// Disposes everything held and every handle added later.
    void dispose();
    /// Disposes everything held but stays usable.
    void clear();
    /// Number of handles held (including ones already disposed through another copy).
    [[nodiscard]] std::size_t size() const noexcept { return items_.size(); }
    [[nodiscard]] bool isDisposed() const noexcept { return disposed_; }

private:
    void disposeHeld();

    std::vector<Disposable> items_;
    bool disposed_ = false;
};

/// Free-function form of Disposable::addTo.
inline void addTo(Disposable d, CompositeDisposable& composite) {
    composite.add(std::move(d));
}

} // namespace engine::rx
