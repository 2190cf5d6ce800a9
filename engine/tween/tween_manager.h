#pragma once
// TweenManager: runs value tweens (float, Vector2, Vector3, Color) from the frame loop. Each tween eases a value
// from a start to an end over a duration, optionally after a delay and for several loops, on scaled or unscaled
// time, and reports every step through its update callback. Tween is a small handle to one running tween.
#include "engine/math/vector.h"
#include "engine/rx/time_kind.h"
#include "engine/tween/ease.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::tween {

using TimeKind = engine::rx::TimeKind;

/// How a tween with several loops starts each new loop: again from the start, or back from where it ended.
enum class LoopType : std::uint8_t { Restart, Yoyo };

class TweenManager;

/// Handle to one tween of a TweenManager. Copyable; once the tween has completed or been killed every call is
/// a no-op and isActive() is false. Must not be used after its manager is gone. Setters return the handle so
/// they can be chained right after creation.
class Tween {
public:
    Tween() = default;

    /// True while the tween runs (also during its delay).
    [[nodiscard]] bool isActive() const;
    Tween& setEase(Ease ease);
    /// Seconds (of the tween's time kind) before it starts moving.
    Tween& setDelay(float seconds);
    /// Number of plays; -1 repeats forever. 1 (the default) plays once.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    /// Scaled (the default) stops with the game's time scale; Unscaled keeps running on real time.
    Tween& setTimeKind(TimeKind kind);
    /// Tag for killById / isTweening, usually the animated object.
    Tween& setId(const void* id);
    /// Called once when the tween reaches its end (not when killed without completing).
    Tween& onComplete(std::function<void()> callback);

    /// Jumps to the end value (of the last loop; an endless tween ends its current loop), calls the completion
    /// callback and removes the tween.
    void complete();
    /// Removes the tween; with `complete` set it completes first.
    void kill(bool complete = false);

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

/// Owns and advances tweens. tick() steps every running tween by its time kind's delta, in creation order; a
/// tween created during a tick (from a callback) first moves on the next tick. Callbacks may create, complete
/// and kill tweens, also their own. Ticks and kills allocate nothing; tween slots are reused. Not copyable.
class TweenManager {
public:
    /// `defaultEase` is given to every new tween until it sets its own.
    explicit TweenManager(Ease defaultEase = Ease::OutQuad);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Tweens a float from `from` to `to` over `duration` seconds (0 or less: the end value on the first tick).
    /// `onUpdate` receives the value at every tick the tween moves.
    Tween to(float from, float to, float duration, std::function<void(float)> onUpdate);
    /// Same for vectors and colours (component-wise; colour channels are clamped to 0..255).
    template <class T> Tween toValue(T from, T to, float duration, std::function<void(const T&)> onUpdate) {
        return this->to(0.0f, 1.0f, duration, [from, to, onUpdate = std::move(onUpdate)](float k) {
            if (onUpdate)
                onUpdate(lerp(from, to, k));
        });
    }

    /// A tween without a fixed length for code that animates itself: after the delay, `onStep` receives the delta
    /// (of the tween's time kind) of every tick, and ends the tween, completing it, by returning true. complete()
    /// ends it at once without another step.
    Tween step(std::function<bool(float dt)> onStep);

    /// Advances every running tween; negative deltas count as 0.
    void tick(double scaledDelta, double unscaledDelta);

    /// Kills (or, with `complete`, completes) every tween tagged `id`; returns how many.
    int killById(const void* id, bool complete = false);
    /// Kills every tween.
    void killAll(bool complete = false);
    /// Whether a running tween is tagged `id`.
    [[nodiscard]] bool isTweening(const void* id) const;
    /// Running tweens.
    [[nodiscard]] std::size_t activeCount() const { return active_; }

    void setDefaultEase(Ease ease) { defaultEase_ = ease; }
    [[nodiscard]] Ease defaultEase() const { return defaultEase_; }

    /// `a + (b - a) * k`, unclamped for floats and vectors.
    static float lerp(float a, float b, float k) { return a + (b - a) * k; }
    static Vector2 lerp(Vector2 a, Vector2 b, float k) { return a + (b - a) * k; }
    static Vector3 lerp(Vector3 a, Vector3 b, float k) { return a + (b - a) * k; }
    static Color lerp(Color a, Color b, float k);

private:
    friend class Tween;
    struct Entry;

    Entry* live(std::uint32_t index, std::uint32_t generation) const;
    void advance(Entry& e, double dt);
    void apply(Entry& e, float progress);
    void finish(Entry& e);
    void completeEntry(Entry& e);
    void killEntry(Entry& e);
    void release(std::uint32_t index);
    void enter() { ++depth_; }
    void leave();

    std::vector<std::unique_ptr<Entry>> entries_; // stable addresses: callbacks may add tweens while one runs
    std::vector<std::uint32_t> free_;             // slots ready for reuse
    std::vector<std::uint32_t> pendingFree_;      // slots freed while callbacks run, reusable afterwards
    std::vector<std::uint32_t> fresh_;            // slots created during the running tick
    std::size_t active_ = 0;
    int depth_ = 0; // nesting of calls that run callbacks
    bool ticking_ = false;
    Ease defaultEase_;
};

} // namespace engine::tween
