#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::tween {

struct TweenManager::Entry {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool alive = false;
    bool finishing = false;
    bool fresh = false;
    bool reversed = false;
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;
    double elapsed = 0.0;
    double delayLeft = 0.0;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    TimeKind kind = TimeKind::Scaled;
    Ease ease = Ease::OutQuad;
    const void* id = nullptr;
    std::function<void(float)> onUpdate;
    std::function<bool(float)> onStep;
    std::function<void()> onComplete;
};

// ---- Tween ----

bool Tween::isActive() const {
    return manager_ && manager_->live(index_, generation_);
}

Tween& Tween::setEase(Ease ease) {
    if (auto* e = manager_ ? manager_->live(index_, generation_) : nullptr)
        e->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (auto* e = manager_ ? manager_->live(index_, generation_) : nullptr)
        e->delayLeft = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (auto* e = manager_ ? manager_->live(index_, generation_) : nullptr) {
        e->loops = loops < 0 ? -1 : std::max(loops, 1);
        e->loopType = type;
    }
    return *this;
}

Tween& Tween::setTimeKind(TimeKind kind) {
    if (auto* e = manager_ ? manager_->live(index_, generation_) : nullptr)
        e->kind = kind;
    return *this;
}

Tween& Tween::setId(const void* id) {
    if (auto* e = manager_ ? manager_->live(index_, generation_) : nullptr)
        e->id = id;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto* e = manager_ ? manager_->live(index_, generation_) : nullptr)
        e->onComplete = std::move(callback);
    return *this;
}

void Tween::complete() {
    if (auto* e = manager_ ? manager_->live(index_, generation_) : nullptr)
        manager_->completeEntry(*e);
}

void Tween::kill(bool complete) {
    auto* e = manager_ ? manager_->live(index_, generation_) : nullptr;
    if (!e)
        return;
    if (complete) {
        manager_->completeEntry(*e);
    } else {
        manager_->killEntry(*e);
    }
}

// ---- TweenManager ----

TweenManager::TweenManager(Ease defaultEase) : defaultEase_(defaultEase) {}

TweenManager::~TweenManager() = default;

Color TweenManager::lerp(Color a, Color b, float k) {
    auto channel = [k](unsigned char x, unsigned char y) {
        const float v = static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * k;
        return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

TweenManager::Entry* TweenManager::live(std::uint32_t index, std::uint32_t generation) const {
    if (index >= entries_.size())
        return nullptr;
    Entry* e = entries_[index].get();
    return e->alive && e->generation == generation ? e : nullptr;
}

Tween TweenManager::to(float from, float to, float duration, std::function<void(float)> onUpdate) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back(std::make_unique<Entry>());
    }
    Entry& e = *entries_[index];
    const std::uint32_t generation = e.generation;
    e = Entry{};
    e.index = index;
    e.generation = generation;
    e.alive = true;
    e.from = from;
    e.to = to;
    e.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    e.ease = defaultEase_;
    e.onUpdate = std::move(onUpdate);
    if (ticking_) {
        e.fresh = true;
        fresh_.push_back(index);
    }
    ++active_;
    return Tween(this, index, generation);
}

Tween TweenManager::step(std::function<bool(float)> onStep) {
    Tween tween = to(0.0f, 1.0f, 0.0f, nullptr);
    entries_[tween.index_]->onStep = std::move(onStep);
    return tween;
}

void TweenManager::tick(double scaledDelta, double unscaledDelta) {
    if (ticking_ || active_ == 0) // nothing runs: every slot is free and none was made during a tick
        return;
    scaledDelta = std::isfinite(scaledDelta) ? std::max(scaledDelta, 0.0) : 0.0;
    unscaledDelta = std::isfinite(unscaledDelta) ? std::max(unscaledDelta, 0.0) : 0.0;
    ticking_ = true;
    enter();
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (!e.alive || e.fresh)
            continue;
        advance(e, e.kind == TimeKind::Scaled ? scaledDelta : unscaledDelta);
    }
    for (std::uint32_t index : fresh_)
        entries_[index]->fresh = false;
    fresh_.clear();
    ticking_ = false;
    leave();
}

void TweenManager::advance(Entry& e, double dt) {
    if (e.delayLeft > 0.0) {
        e.delayLeft -= dt;
        if (e.delayLeft > 0.0)
            return;
        dt = -e.delayLeft;
        e.delayLeft = 0.0;
    }
    const std::uint32_t generation = e.generation;
    if (e.onStep) {
        const bool done = e.onStep(static_cast<float>(dt));
        if (done && e.alive && e.generation == generation)
            finish(e);
        return;
    }
    e.elapsed += dt;
    while (e.alive && e.generation == generation) {
        if (e.duration > 0.0f && e.elapsed < e.duration) {
            apply(e, static_cast<float>(e.elapsed / e.duration));
            return;
        }
        ++e.loopsDone;
        if (e.loops >= 0 && e.loopsDone >= e.loops) {
            finish(e);
            return;
        }
        apply(e, 1.0f); // the end of this loop
        if (e.loopType == LoopType::Yoyo)
            e.reversed = !e.reversed;
        if (e.duration <= 0.0f)
            return; // an endless zero-length tween plays one loop per tick
        e.elapsed -= e.duration;
    }
}

void TweenManager::apply(Entry& e, float progress) {
    const float p = e.reversed ? 1.0f - progress : progress;
    const float value = e.from + (e.to - e.from) * evaluate(e.ease, p);
    if (e.onUpdate)
        e.onUpdate(value);
}

void TweenManager::finish(Entry& e) {
    if (e.finishing)
        return; // completed again from its own last update
    enter();
    e.finishing = true;
    const std::uint32_t generation = e.generation;
    apply(e, 1.0f);
    if (e.alive && e.generation == generation) {
        auto done = std::move(e.onComplete);
        killEntry(e);
        if (done)
            done();
    }
    leave();
}

void TweenManager::completeEntry(Entry& e) {
    finish(e);
}

void TweenManager::killEntry(Entry& e) {
    if (!e.alive)
        return;
    e.alive = false;
    ++e.generation;
    --active_;
    if (depth_ > 0) {
        pendingFree_.push_back(e.index);
    } else {
        release(e.index);
    }
}

void TweenManager::release(std::uint32_t index) {
    Entry& e = *entries_[index];
    // Moved out first: a callback's captures may own objects whose destructors kill more tweens.
    auto update = std::move(e.onUpdate);
    auto step = std::move(e.onStep);
    auto done = std::move(e.onComplete);
    e.onUpdate = nullptr;
    e.onStep = nullptr;
    e.onComplete = nullptr;
    free_.push_back(index);
}

void TweenManager::leave() {
    if (--depth_ > 0)
        return;
    while (!pendingFree_.empty()) {
        const std::uint32_t index = pendingFree_.back();
        pendingFree_.pop_back();
        release(index);
    }
}

int TweenManager::killById(const void* id, bool complete) {
    int n = 0;
    enter();
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (!e.alive || e.id != id)
            continue;
        ++n;
        if (complete) {
            completeEntry(e);
        } else {
            killEntry(e);
        }
    }
    leave();
    return n;
}

void TweenManager::killAll(bool complete) {
    enter();
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (!e.alive)
            continue;
        if (complete) {
            completeEntry(e);
        } else {
            killEntry(e);
        }
    }
    leave();
}

bool TweenManager::isTweening(const void* id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const auto& e) { return e->alive && e->id == id; });
}

} // namespace engine::tween
