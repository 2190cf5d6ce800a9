#pragma once
// Stream helpers shared by the game: a subscription that ends itself after the first value, and a task that waits
// for the first value of a stream.
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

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

/// Completes with the first value of `source`, noticed at the first tick of `scheduler` after it came (the
/// default value of T until then). There is no cancellation: the task ends with the scheduler's failure when
/// the scheduler goes away first.
template <class T>
engine::tasks::Task<T> WaitTrigger(engine::rx::Observable<T> source, engine::tasks::Scheduler& scheduler) {
    struct Record {
        bool isClicked = false;
        T result{};
    };
    auto record = std::make_shared<Record>();
    SubscribeOnce<T>(source, [record](const T& value) {
        record->isClicked = true;
        record->result = value;
    });
    // A named wait: the frame keeps it (and what its check holds) until the wait is over.
    auto clicked = scheduler.waitUntil([seen = record.get()] { return seen->isClicked; });
    co_await clicked;
    co_return record->result;
}

} // namespace game::ObservableExtensions
