#pragma once
// Subject: an Observable that code pushes values into. Subscribers live in a shared state that the
// subscriptions only point to weakly, so a Disposable stays safe to dispose after the Subject is gone.
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subscriber_list.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace engine::rx {

/// Multicasts onNext/onCompleted to its current subscribers, in subscription order. Subscribing or disposing
/// during an emission is safe: a subscriber removed mid-emission is not called again, one added mid-emission
/// first hears the next value. onNext allocates nothing. Move-only; a moved-from Subject ignores every call.
template <class T> class Subject {
public:
    using OnNext = typename Observable<T>::OnNext;
    using OnCompleted = typename Observable<T>::OnCompleted;

    Subject() : state_(std::make_shared<State>()) {}
    Subject(Subject&&) noexcept = default;
    Subject& operator=(Subject&&) noexcept = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    /// Drops all subscribers without calling onCompleted; their Disposables become no-ops.
    ~Subject() = default;

    /// Sends `value` to every subscriber. Ignored after onCompleted.
    void onNext(const T& value) {
        if (!state_ || state_->completed || state_->observers.size() == 0)
            return; // nobody to tell: a walk over removed nodes only would call no one
        auto keep = state_; // a subscriber may destroy this Subject
        keep->observers.forEach([&value](auto& entry) {
            if (entry.node.next)
                entry.node.next(value);
        });
    }

    /// Ends the stream: subscribers get onCompleted once and are dropped; later subscribers get it at once.
    void onCompleted() {
        if (!state_ || state_->completed)
            return;
        auto keep = state_;
        keep->completed = true;
        keep->observers.forEach([](auto& entry) {
            if (entry.node.completed)
                entry.node.completed();
        });
        keep->observers.clear();
    }

    /// Adds a subscriber. After completion, calls onCompleted at once and returns an empty handle.
    Disposable subscribe(OnNext onNext, OnCompleted onCompleted = {}) const {
        return subscribeTo(state_, std::move(onNext), std::move(onCompleted));
    }

    /// Read-only view for handing out; it stops delivering (and subscribing) once this Subject is destroyed.
    [[nodiscard]] Observable<T> asObservable() const {
        return Observable<T>([weak = std::weak_ptr<State>(state_)](OnNext next, OnCompleted done) {
            return subscribeTo(weak.lock(), std::move(next), std::move(done));
        });
    }

    [[nodiscard]] bool hasObservers() const noexcept { return state_ && state_->observers.size() > 0; }
    [[nodiscard]] std::size_t observerCount() const noexcept { return state_ ? state_->observers.size() : 0; }
    [[nodiscard]] bool isCompleted() const noexcept { return state_ && state_->completed; }

private:
    struct Observer {
        OnNext next;
        OnCompleted completed;
    };
    struct State {
        detail::SubscriberList<Observer> observers;
        bool completed = false;
    };

    static Disposable subscribeTo(const std::shared_ptr<State>& state, OnNext next, OnCompleted done) {
        if (!state)
            return {};
        if (state->completed) {
            if (done)
                done();
            return {};
        }
        const auto id = state->observers.add(Observer{std::move(next), std::move(done)});
        return Disposable::create([weak = std::weak_ptr<State>(state), id] {
            if (auto s = weak.lock())
                s->observers.remove(id);
        });
    }

    std::shared_ptr<State> state_;
};

} // namespace engine::rx
