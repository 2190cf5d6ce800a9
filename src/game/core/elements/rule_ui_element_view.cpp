#include "game/core/elements/rule_ui_element_view.h"

#include "engine/core/time.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "game/core/elements/element_visual.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace game {
namespace {

constexpr float kEndEpsilon = 1e-4f;

// The icons of a strip pulse in step (they start together), so the scale one icon works out for a pulse position
// is the next icon's too: the last answer is kept with everything it was worked out from, bit for bit.
struct PulseStep {
    std::uint32_t elapsed = 0, from = 0, to = 0, duration = 0;
    float (*curve)(float) = nullptr;
    float scale = 0.0f;
};
PulseStep lastPulse;

bool sameBits(float a, std::uint32_t b) { return std::bit_cast<std::uint32_t>(a) == b; }

// Back and forth: even legs go from -> to, odd legs to -> from. Two legs make the whole cycle, and `elapsed` lies
// within it.
float pulseScale(float from, float to, float duration, float elapsed, float (*curve)(float)) {
    if (sameBits(elapsed, lastPulse.elapsed) && curve == lastPulse.curve && sameBits(from, lastPulse.from) &&
        sameBits(to, lastPulse.to) && sameBits(duration, lastPulse.duration))
        return lastPulse.scale;
    const float legs = elapsed / duration;
    const float leg = std::floor(legs);
    float t = legs - leg;
    if (static_cast<long long>(leg) % 2 == 1)
        t = 1.0f - t;
    const float scale = from + (to - from) * curve(t);
    lastPulse = {std::bit_cast<std::uint32_t>(elapsed), std::bit_cast<std::uint32_t>(from),
                 std::bit_cast<std::uint32_t>(to), std::bit_cast<std::uint32_t>(duration), curve, scale};
    return scale;
}

// Waits one frame, then calls `then` unless the icon was destroyed meanwhile (the token says so).
engine::tasks::Task<void> afterOneFrame(engine::tasks::Scheduler& scheduler, engine::tasks::CancellationToken destroyed,
                                        RuleUiElementView* icon, void (*then)(RuleUiElementView&)) {
    co_await scheduler.nextFrame(destroyed);
    if (!destroyed.isCancellationRequested())
        then(*icon);
}

} // namespace

RuleUiElementView::RuleUiElementView(std::string name, engine::tasks::Scheduler* scheduler,
                                     game::ElementType elementType, std::string sprite, std::string completedSprite)
    : BaseUIElementView(std::move(name), scheduler), m_elementType(elementType) {
    SetVisual(&emplaceChild<ElementVisual>(std::move(sprite), engine::Vector2{1.0f, 1.0f}));
    m_completed = &emplaceChild<ElementVisual>(std::move(completedSprite), engine::Vector2{0.5f, 0.5f});
    m_completed->setName("Completed");
    m_completed->setActive(false);
}

RuleUiElementView::~RuleUiElementView() {
    stopTweens();
    m_destroyed.cancel();
}

bool RuleUiElementView::IsCompleted() const { return m_completed->activeSelf(); }

void RuleUiElementView::Init(float newScale) {
    m_scale = newScale;
    m_completed->setActive(false);
    stopTweens();
    if (Scheduler())
        afterOneFrame(*Scheduler(), m_destroyed.token(), this, [](RuleUiElementView& v) { v.startPulse(); }).forget();
    else
        startPulse();
}

void RuleUiElementView::Complete() {
    m_completed->setActive(true);
    stopTweens();
    if (Scheduler())
        afterOneFrame(*Scheduler(), m_destroyed.token(), this, [](RuleUiElementView& v) { v.startSettle(); }).forget();
    else
        startSettle();
}

void RuleUiElementView::startPulse() {
    setScale(m_scale);
    m_tween = {true, true, m_scale, m_scale * kPulseFactor, kPulseSeconds, 0.0f, ease::InOutSine};
}

void RuleUiElementView::startSettle() {
    m_tween = {true, false, scale.x, m_scale, kSettleSeconds, 0.0f, ease::InOutBack};
}

void RuleUiElementView::onUpdate(const engine::core::Time& time) {
    if (!m_tween.active)
        return;
    m_tween.elapsed += static_cast<float>(time.deltaTime);
    if (!m_tween.loop) {
        const float t = m_tween.duration > 0.0f ? m_tween.elapsed / m_tween.duration : 1.0f;
        setScale(m_tween.from + (m_tween.to - m_tween.from) * m_tween.curve(t));
        if (t >= 1.0f - kEndEpsilon) { // the frame steps do not add up to the duration exactly
            setScale(m_tween.to);
            m_tween.active = false;
        }
        return;
    }
    m_tween.elapsed = ease::Wrap(m_tween.elapsed, 2.0f * m_tween.duration);
    setScale(pulseScale(m_tween.from, m_tween.to, m_tween.duration, m_tween.elapsed, m_tween.curve));
}

} // namespace game
