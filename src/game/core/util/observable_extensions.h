#pragma once
// Stream helpers shared by the game: a subscription that ends itself after the first value.
#include "engine/rx/observable.h"
#include "engine/rx/disposable.h"

#include <functional>
#include <memory>

namespace game::ObservableExtensions {

/// Subscribes to `source`; on the first value the subscription is disposed (when already known), then onNext runs.
/// A source that delivers during the subscription itself reaches onNext before the handle exists, so that
/// subscription is not ended then.
template <class T>
engine::rx::Disposable SubscribeOnce(const engine::rx::Observable<T>& source, std::function<void(const T&)> onNext) {
    auto handle = std::make_shared<engine::rx::Disposable>();
    auto known = std::make_shared<bool>(false);
    engine::rx::Disposable subscription = source.subscribe([handle, known, onNext](const T& value) {
        if (*known) handle->dispose();
        if (onNext) onNext(value);
    });
    *handle = subscription;
    *known = true;
    return subscription;
}

} // namespace game::ObservableExtensions
