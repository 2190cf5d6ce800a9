#pragma once
// ReactiveProperty: a value that tells its subscribers about changes, for view models and game state.
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

#include <memory>
#include <utility>

namespace engine::rx {

/// Holds a T; subscribers receive the current value at once and then every change. The state is shared with
/// the notifications in flight, so a subscriber may destroy the property while it is being notified.
/// Move-only; a moved-from property must not be used.
template <class T> class ReactiveProperty {
public:
    using OnNext = typename Observable<T>::OnNext;
    using OnCompleted = typename Observable<T>::OnCompleted;

    explicit ReactiveProperty(T initial = T{}) : inner_(std::make_shared<Inner>(std::move(initial))) {}
    ReactiveProperty(ReactiveProperty&&) noexcept = default;
    ReactiveProperty& operator=(ReactiveProperty&&) noexcept = default;
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    [[nodiscard]] const T& value() const noexcept { return inner_->value; }

    /// Stores `v` and notifies, unless it equals (==) the current value.
    void setValue(const T& v) {
        if (inner_->value == v)
            return;
        setValueAndForceNotify(v);
    }

    /// Stores `v` and notifies even when nothing changed. Subscribers get a reference to the stored value, so
    /// if one of them sets a new value, the ones after it see the newest value.
    void setValueAndForceNotify(const T& v) {
        auto keep = inner_;
        keep->value = v;
        keep->changes.onNext(keep->value);
    }

    /// Delivers the current value now, then each change.
    Disposable subscribe(OnNext onNext, OnCompleted onCompleted = {}) const {
        return subscribeTo(inner_, std::move(onNext), std::move(onCompleted));
    }

    /// Same stream as subscribe(); subscribing after the property is gone does nothing.
    [[nodiscard]] Observable<T> asObservable() const {
        return Observable<T>([weak = std::weak_ptr<Inner>(inner_)](OnNext next, OnCompleted done) -> Disposable {
            auto inner = weak.lock();
            if (!inner)
                return {};
            return subscribeTo(inner, std::move(next), std::move(done));
        });
    }

    [[nodiscard]] bool hasObservers() const noexcept { return inner_->changes.hasObservers(); }

private:
    struct Inner {
        explicit Inner(T v) : value(std::move(v)) {}
        T value;
        Subject<T> changes;
    };

    static Disposable subscribeTo(std::shared_ptr<Inner> inner, OnNext next, OnCompleted done) {
        // Register first so a change made from inside the first delivery is not missed.
        OnNext first = next;
        Disposable d = inner->changes.subscribe(std::move(next), std::move(done));
        if (!first)
            return d;
        try {
            first(inner->value);
        } catch (...) {
            d.dispose();
            throw;
        }
        return d;
    }

    std::shared_ptr<Inner> inner_;
};

} // namespace engine::rx
