#pragma once
// ReactiveCollection: a list that reports its changes, for inventories, mission lists and other UI-bound lists.
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine::rx {

/// `value` was inserted at `index`.
template <class T> struct CollectionAddEvent {
    std::size_t index;
    T value;
};

/// `value` was removed from `index`.
template <class T> struct CollectionRemoveEvent {
    std::size_t index;
    T value;
};

/// The element at `index` changed from `oldValue` to `newValue` through set().
template <class T> struct CollectionReplaceEvent {
    std::size_t index;
    T oldValue;
    T newValue;
};

/// Observable list. Each change is applied first, then reported: the add/remove/replace/reset event, then the
/// new count when it changed. Read access is const; change it only through the methods below. Indexes out of
/// range throw std::out_of_range. A handler may destroy the collection while it is being notified. Move-only.
template <class T> class ReactiveCollection {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    ReactiveCollection() : inner_(std::make_shared<Inner>()) {}
    explicit ReactiveCollection(std::vector<T> items) : ReactiveCollection() { inner_->items = std::move(items); }
    ReactiveCollection(ReactiveCollection&&) noexcept = default;
    ReactiveCollection& operator=(ReactiveCollection&&) noexcept = default;
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    /// Appends `v`.
    void add(const T& v) { insert(size(), v); }

    /// Inserts `v` before `index` (index == size() appends).
    void insert(std::size_t index, const T& v) {
        if (index > size())
            throw std::out_of_range("ReactiveCollection::insert: index out of range");
        auto keep = inner_;
        keep->items.insert(keep->items.begin() + static_cast<std::ptrdiff_t>(index), v);
        keep->added.onNext(CollectionAddEvent<T>{index, v});
        keep->count.onNext(keep->items.size());
    }

    /// Removes the element at `index`.
    void removeAt(std::size_t index) {
        checkIndex(index, "removeAt");
        auto keep = inner_;
        T value = std::move(keep->items[index]);
        keep->items.erase(keep->items.begin() + static_cast<std::ptrdiff_t>(index));
        keep->removed.onNext(CollectionRemoveEvent<T>{index, std::move(value)});
        keep->count.onNext(keep->items.size());
    }

    /// Removes the first element equal to `v`; false when there is none.
    bool remove(const T& v) {
        const auto it = std::find(inner_->items.begin(), inner_->items.end(), v);
        if (it == inner_->items.end())
            return false;
        removeAt(static_cast<std::size_t>(it - inner_->items.begin()));
        return true;
    }

    /// Replaces the element at `index`; reported through observeReplace() (even when equal).
    void set(std::size_t index, const T& v) {
        checkIndex(index, "set");
        auto keep = inner_;
        T old = std::exchange(keep->items[index], v);
        keep->replaced.onNext(CollectionReplaceEvent<T>{index, std::move(old), v});
    }

    /// Removes everything: one reset event, then the count if it was not already 0.
    void clear() {
        auto keep = inner_;
        const bool hadItems = !keep->items.empty();
        keep->items.clear();
        keep->reset.onNext(Unit{});
        if (hadItems)
            keep->count.onNext(0);
    }

    [[nodiscard]] const T& operator[](std::size_t index) const { return inner_->items[index]; }
    /// Bounds-checked access.
    [[nodiscard]] const T& at(std::size_t index) const { return inner_->items.at(index); }
    [[nodiscard]] std::size_t size() const noexcept { return inner_->items.size(); }
    [[nodiscard]] bool empty() const noexcept { return inner_->items.empty(); }
    [[nodiscard]] const_iterator begin() const noexcept { return inner_->items.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return inner_->items.end(); }
    [[nodiscard]] const std::vector<T>& items() const noexcept { return inner_->items; }

    [[nodiscard]] Observable<CollectionAddEvent<T>> observeAdd() const { return inner_->added.asObservable(); }
    [[nodiscard]] Observable<CollectionRemoveEvent<T>> observeRemove() const { return inner_->removed.asObservable(); }
    [[nodiscard]] Observable<CollectionReplaceEvent<T>> observeReplace() const {
        return inner_->replaced.asObservable();
    }
    /// Fires on clear().
    [[nodiscard]] Observable<Unit> observeReset() const { return inner_->reset.asObservable(); }
    /// The new size after every change that altered it.
    [[nodiscard]] Observable<std::size_t> observeCountChanged() const { return inner_->count.asObservable(); }

private:
    struct Inner {
        std::vector<T> items;
        Subject<CollectionAddEvent<T>> added;
        Subject<CollectionRemoveEvent<T>> removed;
        Subject<CollectionReplaceEvent<T>> replaced;
        Subject<Unit> reset;
        Subject<std::size_t> count;
    };

    void checkIndex(std::size_t index, const char* what) const {
        if (index >= size()) {
            throw std::out_of_range(std::string("ReactiveCollection::") + what + ": index out of range");
        }
    }

    std::shared_ptr<Inner> inner_;
};

} // namespace engine::rx
