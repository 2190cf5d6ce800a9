#include "engine/rx/disposable.h"

#include <atomic>

namespace engine::rx {

namespace {
// The one figure shared by every handle; relaxed, as nothing is ordered by it.
std::atomic<std::size_t> g_liveStates{0};
} // namespace

Disposable::State::State(std::function<void()> onDispose) : action(std::move(onDispose)) {
    g_liveStates.fetch_add(1, std::memory_order_relaxed);
}

Disposable::State::~State() {
    g_liveStates.fetch_sub(1, std::memory_order_relaxed);
}

std::size_t Disposable::liveCount() noexcept {
    return g_liveStates.load(std::memory_order_relaxed);
}

Disposable Disposable::create(std::function<void()> onDispose) {
    Disposable d;
    d.state_ = std::make_shared<State>(std::move(onDispose));
    return d;
}

void Disposable::dispose() {
    if (!state_ || state_->disposed)
        return;
    state_->disposed = true;
    // Run from a local: the action may destroy the object that holds this handle.
    auto action = std::exchange(state_->action, nullptr);
    if (action)
        action();
}

Disposable& Disposable::addTo(CompositeDisposable& composite) & {
    composite.add(*this);
    return *this;
}

Disposable Disposable::addTo(CompositeDisposable& composite) && {
    composite.add(*this);
    return std::move(*this);
}

ScopedDisposable& ScopedDisposable::operator=(ScopedDisposable&& other) noexcept {
    if (this != &other)
        reset(other.release());
    return *this;
}

void ScopedDisposable::reset(Disposable d) {
    auto old = std::exchange(d_, std::move(d));
    old.dispose();
}

CompositeDisposable::CompositeDisposable(CompositeDisposable&& other) noexcept
    : items_(std::exchange(other.items_, {})), disposed_(other.disposed_) {}

CompositeDisposable& CompositeDisposable::operator=(CompositeDisposable&& other) noexcept {
    if (this != &other) {
        disposeHeld();
        items_ = std::exchange(other.items_, {});
        disposed_ = other.disposed_;
    }
    return *this;
}

CompositeDisposable::~CompositeDisposable() {
    disposeHeld();
}

void CompositeDisposable::add(Disposable d) {
    if (disposed_) {
        d.dispose();
        return;
    }
    items_.push_back(std::move(d));
}

void CompositeDisposable::dispose() {
    disposed_ = true;
    disposeHeld();
}

void CompositeDisposable::clear() {
    disposeHeld();
}

void CompositeDisposable::disposeHeld() {
    // Swap out first: a cleanup action may add to (or clear) this composite again.
    auto items = std::exchange(items_, {});
    for (auto& d : items)
        d.dispose();
}

} // namespace engine::rx
