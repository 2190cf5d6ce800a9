#pragma once
// Type-erased, single-threaded event streams and their operators. An Observable is a cheap copyable recipe:
// every subscribe() call creates a new subscription to the source it was built from.
#include "engine/rx/disposable.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine::rx {

/// Value of streams that carry no data (clicks, resets, timer ticks).
struct Unit {
    constexpr bool operator==(const Unit&) const = default;
};

/// A stream of T values that may end with onCompleted. Default-constructed: never emits, never completes.
template <class T> class Observable {
public:
    using ValueType = T;
    using OnNext = std::function<void(const T&)>;
    using OnCompleted = std::function<void()>;
    using SubscribeFn = std::function<Disposable(OnNext, OnCompleted)>;

    Observable() = default;
    /// Wraps a subscribe function: it must connect both callbacks to its source and return the subscription.
    explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

    /// Starts receiving values. Either callback may be empty. Dispose the result to stop.
    Disposable subscribe(OnNext onNext, OnCompleted onCompleted = {}) const {
        if (!subscribe_)
            return {};
        return subscribe_(std::move(onNext), std::move(onCompleted));
    }

    /// Values for which `pred(value)` is true.
    template <class Pred> [[nodiscard]] Observable filter(Pred pred) const {
        return Observable([src = *this, pred = std::move(pred)](OnNext next, OnCompleted done) {
            return src.subscribe(
                [pred, next = std::move(next)](const T& v) mutable {
                    if (pred(v) && next)
                        next(v);
                },
                std::move(done));
        });
    }

    /// `fn(value)` for every value. The result type is deduced unless given: `map<float>(fn)`.
    template <class U = void, class Fn> [[nodiscard]] auto map(Fn fn) const {
        using Deduced = std::decay_t<std::invoke_result_t<Fn&, const T&>>;
        using R = std::conditional_t<std::is_void_v<U>, Deduced, U>;
        using Next = typename Observable<R>::OnNext;
        return Observable<R>([src = *this, fn = std::move(fn)](Next next, OnCompleted done) {
            return src.subscribe(
                [fn, next = std::move(next)](const T& v) mutable {
                    if (next)
                        next(fn(v));
                },
                std::move(done));
        });
    }

    /// Same as map.
    template <class U = void, class Fn> [[nodiscard]] auto select(Fn fn) const { return map<U>(std::move(fn)); }

    /// The first `count` values, then onCompleted; the source subscription ends after the last one.
    [[nodiscard]] Observable take(std::size_t count) const {
        return Observable([src = *this, count](OnNext next, OnCompleted done) -> Disposable {
            if (count == 0) {
                if (done)
                    done();
                return {};
            }
            struct State {
                std::size_t left;
                bool stopped = false;
                OnNext next;
                OnCompleted done;
                Disposable upstream;
            };
            auto s = std::make_shared<State>(State{count, false, std::move(next), std::move(done), {}});
            auto finish = [](State& st) {
                st.stopped = true;
                st.upstream.dispose();
                if (auto d = std::exchange(st.done, nullptr))
                    d();
            };
            // The source owns the state; the handle we return only refers to it, so nothing keeps a cycle alive.
            s->upstream = src.subscribe(
                [s, finish](const T& v) {
                    if (s->stopped)
                        return;
                    const bool last = --s->left == 0;
                    if (last)
                        s->stopped = true; // values sent from inside next() are dropped from here on
                    if (s->next)
                        s->next(v);
                    if (last)
                        finish(*s);
                },
                [s, finish] {
                    if (!s->stopped)
                        finish(*s);
                });
            if (s->stopped)
                s->upstream.dispose(); // the source delivered everything during subscribe()
            return Disposable::create([weak = std::weak_ptr<State>(s)] {
                if (auto st = weak.lock()) {
                    st->stopped = true;
                    st->done = nullptr;
                    st->upstream.dispose();
                }
            });
        });
    }

    /// Every value after the first `count`.
    [[nodiscard]] Observable skip(std::size_t count) const {
        return Observable([src = *this, count](OnNext next, OnCompleted done) {
            return src.subscribe(
                [left = count, next = std::move(next)](const T& v) mutable {
                    if (left > 0) {
                        --left;
                    } else if (next) {
                        next(v);
                    }
                },
                std::move(done));
        });
    }

private:
    SubscribeFn subscribe_;
};

} // namespace engine::rx
