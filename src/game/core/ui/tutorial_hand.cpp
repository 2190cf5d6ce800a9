/*
 * Shows a hint over a dimmed background with a hand that loops in a figure of eight, and pauses
 * the game meanwhile. Enabling shows everything at once and pauses; disabling resumes the game and
 * starts two fades. Update plays those fades even when the node is inactive, so it must still be
 * called after disabling.
 */
#include "game/core/ui/tutorial_hand.h"

#include "engine/ui/widgets.h"
#include "game/core/elements/ease.h"

#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr engine::Color kBackground{0, 0, 0, 120};
constexpr engine::Color kHand{255, 255, 255, 230};
constexpr engine::Vector2 kHandSize{70.0f, 70.0f};

} // namespace

TutorialHand::TutorialHand(const UiResources& resources, const ActivatableNode* checkToHide)
    : ActivatableNode("TutorialHand", false), checkToHide(checkToHide) {
    using engine::ui::Anchor;
    using engine::ui::Layout;
    setLayout(Layout::stretch());
    _backgroundImage = &emplaceChild<engine::ui::Image>("Background", kBackground);
    _backgroundImage->setLayout(Layout::stretch());
    _backgroundImage->setAlpha(0.0f);
    _ruleHint = &emplaceChild<engine::ui::Text>("Hint", resources.font, kHintText);
    _ruleHint->setFontSize(28.0f);
    _ruleHint->setLayout(Layout::at(Anchor::Center, {0.0f, -110.0f}, {500.0f, kHintHeight}));
    _ruleHint->setAlpha(0.0f);
    hand = &emplaceChild<engine::ui::Image>("Hand", kHand);
    hand->setCornerRadius(kHandSize.x * 0.5f);
    placeHand(center);
}

TutorialHand::~TutorialHand() {
    // An inactive hand has already resumed the game in OnDisable, so only one destroyed while
    // active has a pause to give back.
    if (!_pauseService || !ActiveInHierarchy())
        return;
    try {
        _pauseService->ResumeGame(this);
    } catch (...) {
        // The scene is already gone, and its level with it: there is nothing left to resume.
    }
}

void TutorialHand::PlaceHint(float top, float width) {
    _ruleHint->setLayout(engine::ui::Layout::at(engine::ui::Anchor::Top, {0.0f, top}, {width, kHintHeight}));
}

void TutorialHand::placeHand(engine::Vector2 offset) {
    m_handPosition = offset;
    hand->setLayout(engine::ui::Layout::at(engine::ui::Anchor::Center, offset, kHandSize));
}

void TutorialHand::OnEnable() {
    // Fades left from the last disabling would otherwise keep pulling the restored alphas back to
    // zero.
    m_backgroundFade.Kill();
    m_hintFade.Kill();
    m_backgroundAlpha = 0.9f;
    m_hintAlpha = 1.0f;
    _backgroundImage->setAlpha(m_backgroundAlpha);
    _ruleHint->setAlpha(m_hintAlpha);
    m_looping = true;
    m_loopElapsed = 0.0f;
    placeHand(center);
    if (_pauseService)
        _pauseService->PauseGame(this);
}

void TutorialHand::OnDisable() {
    m_looping = false;
    // Both fades start from the current alpha; the hint is gone after half a second, the
    // background after one.
    m_hintFade.Start(m_hintAlpha, 0.0f, 0.5f, tween::Ease::Linear);
    m_backgroundFade.Start(m_backgroundAlpha, 0.0f, 1.0f, tween::Ease::Linear);
    if (_pauseService)
        _pauseService->ResumeGame(this);
    // Sent after the resume call, so listeners are told once the pause has been released.
    m_disabled.onNext(engine::rx::Unit{});
}

void TutorialHand::Update(float dt) {
    // Step returns true when the fade ends, so this condition also writes the final value.
    if (m_hintFade.Step(dt, m_hintAlpha) || m_hintFade.active)
        _ruleHint->setAlpha(m_hintAlpha);
    if (m_backgroundFade.Step(dt, m_backgroundAlpha) || m_backgroundFade.active)
        _backgroundImage->setAlpha(m_backgroundAlpha);
    if (!ActiveInHierarchy())
        return;
    // Another node being active takes this one down through SetActive, which leaves the looping
    // for good until the next enabling.
    if (checkToHide && checkToHide->ActiveInHierarchy()) {
        SetActive(false);
        return;
    }
    // A loop time of zero or less would break the division below, so the hand stays where it is.
    if (!m_looping || loopTime <= 0.0f)
        return;
    // Wrapping keeps the elapsed time within one loop. With loopTime 2 and radius 100, 0.25 s
    // gives an angle of 45 degrees and an offset of about (70.7, 50) from the centre.
    m_loopElapsed = ease::Wrap(m_loopElapsed + dt, loopTime);
    const float angle = m_loopElapsed / loopTime * 2.0f * std::numbers::pi_v<float>;
    // A figure of eight; canvas y grows downwards, so the loop is mirrored top to bottom, which looks the same.
    placeHand({center.x + std::sin(angle) * radius, center.y + std::sin(2.0f * angle) * radius * 0.5f});
}

} // namespace game
