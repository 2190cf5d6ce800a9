/*
 * Runs frame updates, one-shot timers and intervals from one shared State that tick() advances.
 * Subscribing to a timer or interval adds a TimerNode to the State's list; each tick first sends
 * the frame index, then advances the nodes. Timer streams and their handles refer to the State
 * weakly, so once it is gone a new subscription yields an empty handle and a late dispose does
 * nothing.
 */
#include "engine/rx/frame_streams.h"

#include "engine/rx/subject.h"
#include "engine/rx/subscriber_list.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace engine::rx {
namespace {

// Slack for floating-point sums: ten ticks of 0.1 s should complete a 1 s timer.
constexpr double kTimeEpsilon = 1e-9;

// Serves both kinds of timer: `count` numbers the firings of an interval, while `completed` is
// used only by one-shots.
struct TimerNode {
    double period;
    TimeKind kind;
    bool repeat;
    double elapsed = 0.0;
    long long count = 0;
    std::function<void(const long long&)> fire;
    std::function<void()> completed;
};

} // namespace

// Must be owned by a shared_ptr, because subscribeTimer relies on weak_from_this().
struct FrameStreams::State : std::enable_shared_from_this<State> {
    Subject<long long> update;
    detail::SubscriberList<TimerNode> timers;
    long long frame = 0;
    bool ticking = false;

    // Advances one timer; returns when it is done for this tick.
    void advance(detail::SubscriberList<TimerNode>::Entry& entry, double scaled, double unscaled) {
        TimerNode& t = entry.node;
        if (!t.repeat) {
            t.elapsed += t.kind == TimeKind::Scaled ? scaled : unscaled;
            if (t.elapsed + kTimeEpsilon < t.period)
                return;
            // Taken out before firing, since it has to be callable after the entry is removed.
            auto completed = std::move(t.completed);
            if (t.fire)
                t.fire(0);
            // Disposed from inside fire(): no completion either.
            if (timers.remove(entry.id) && completed)
                completed();
            return;
        }
        // Subtracting a period of 0 would never end the loop below, so such intervals fire once
        // per tick instead.
        if (t.period <= 0.0) {
            if (t.fire)
                t.fire(t.count++);
            return;
        }
        // With a period of 0.5 and a delta of 1.2 this fires twice and carries 0.2 into the next
        // tick. `alive` is tested each round because fire() may dispose this very interval.
        t.elapsed += t.kind == TimeKind::Scaled ? scaled : unscaled;
        while (entry.alive && t.elapsed + kTimeEpsilon >= t.period) {
            t.elapsed -= t.period;
            if (t.fire)
                t.fire(t.count++);
        }
    }

    Disposable subscribeTimer(TimerNode node) {
        const auto id = timers.add(std::move(node));
        return Disposable::create([weak = weak_from_this(), id] {
            if (auto s = weak.lock())
                s->timers.remove(id);
        });
    }
};

FrameStreams::FrameStreams() : state_(std::make_shared<State>()) {}

FrameStreams::~FrameStreams() = default;

void FrameStreams::tick(double scaledDelta, double unscaledDelta) {
    if (state_->ticking)
        return;
    // A subscriber may destroy the FrameStreams during the tick; this copy keeps the State valid
    // until the end. `reset` is declared later and so runs before `keep` lets go, also when a
    // subscriber throws.
    auto keep = state_;
    keep->ticking = true;
    struct Reset {
        State& s;
        ~Reset() { s.ticking = false; }
    } reset{*keep};
    const double scaled = std::max(0.0, scaledDelta);
    const double unscaled = std::max(0.0, unscaledDelta);
    // The counter moves on before subscribers run: during the first tick they receive 0 while
    // frameCount() already returns 1.
    keep->update.onNext(keep->frame++);
    keep->timers.forEach([&](auto& entry) { keep->advance(entry, scaled, unscaled); });
}

long long FrameStreams::frameCount() const noexcept {
    return state_->frame;
}

Observable<long long> FrameStreams::everyUpdate() const {
    return state_->update.asObservable();
}

Observable<Unit> FrameStreams::timer(double seconds, TimeKind kind) const {
    using Next = Observable<Unit>::OnNext;
    using Done = Observable<Unit>::OnCompleted;
    return Observable<Unit>([weak = std::weak_ptr<State>(state_), seconds, kind](Next next, Done done) -> Disposable {
        auto s = weak.lock();
        if (!s)
            return {};
        // Stays empty when there is no `next`, which advance() checks for; otherwise it swaps the
        // count for a Unit.
        std::function<void(const long long&)> fire;
        if (next)
            fire = [next = std::move(next)](const long long&) { next(Unit{}); };
        return s->subscribeTimer(
            TimerNode{std::max(0.0, seconds), kind, false, 0.0, 0, std::move(fire), std::move(done)});
    });
}

Observable<long long> FrameStreams::interval(double seconds, TimeKind kind) const {
    using Next = Observable<long long>::OnNext;
    using Done = Observable<long long>::OnCompleted;
    return Observable<long long>([weak = std::weak_ptr<State>(state_), seconds, kind](Next next, Done) -> Disposable {
        auto s = weak.lock();
        if (!s)
            return {};
        // The completion callback is dropped, as an interval never completes. `seconds` goes in
        // unclamped because advance() handles periods of 0 or less.
        return s->subscribeTimer(TimerNode{seconds, kind, true, 0.0, 0, std::move(next), {}});
    });
}

} // namespace engine::rx
