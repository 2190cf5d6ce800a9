#pragma once
// Per-frame streams: update ticks, one-shot timers and intervals, driven by the game's frame loop through tick().
// There is no global instance; the loop owns one and hands it to whoever needs it.
#include "engine/rx/observable.h"
#include "engine/rx/time_kind.h"

#include <memory>

namespace engine::rx {

/// Frame-driven time source. tick() runs, in order: everyUpdate() subscribers, then timers and intervals in
/// subscription order. Timer streams are cold: each subscription starts its own clock, which first advances on
/// the next tick(); subscribing from inside a tick never advances in that same tick. Steady-state ticks
/// allocate nothing. Not copyable or movable; destroying it drops all subscribers without completing them.
class FrameStreams {
public:
    FrameStreams();
    ~FrameStreams();
    FrameStreams(const FrameStreams&) = delete;
    FrameStreams& operator=(const FrameStreams&) = delete;

    /// Called once per frame/step by the loop. Negative deltas count as 0. A tick() made from inside a
    /// subscriber of this object is ignored.
    void tick(double scaledDelta, double unscaledDelta);

    /// Ticks run so far.
    [[nodiscard]] long long frameCount() const noexcept;

    /// Fires on every tick with the frame index (0 on the first tick, then 1, 2, ...). Never completes.
    [[nodiscard]] Observable<long long> everyUpdate() const;

    /// Fires Unit once `seconds` of `kind` time have passed, then completes. 0 fires on the next tick.
    [[nodiscard]] Observable<Unit> timer(double seconds, TimeKind kind = TimeKind::Scaled) const;

    /// Fires 0, 1, 2, ... every `seconds` of `kind` time. A tick longer than the period fires once per whole
    /// period in it, and the leftover carries over, so the count never drifts from elapsed time. A period <= 0
    /// fires once per tick.
    [[nodiscard]] Observable<long long> interval(double seconds, TimeKind kind = TimeKind::Scaled) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace engine::rx
