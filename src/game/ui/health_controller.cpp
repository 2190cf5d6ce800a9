/*
 * Builds the readout's nodes once and then feeds them along two separate paths. Update polls for
 * the level entity and subscribes to its health, which drives the number and the bar. Construct
 * subscribes to the regeneration timer and the saved health, which together drive the countdown
 * text. Both paths take the maximum from the stat service, and Update does nothing until Construct
 * has created the watch.
 */
#include "game/ui/health_controller.h"

#include "engine/rx/reactive_property.h"
#include "engine/ui/widgets.h"
#include "game/core/game/game_stat_service.h"
#include "game/ui/i_health_regeneration_timer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>

namespace game {

namespace {

constexpr engine::Color kTextColor{255, 255, 255, 255};
constexpr engine::Color kHeartColor{221, 46, 68, 255};
constexpr engine::Color kBarBack{0, 0, 0, 110};
constexpr engine::Color kBarFront{221, 46, 68, 255};
constexpr float kBarWidth = 150.0f;

engine::ui::Text& addText(engine::ui::UiNode& parent, const char* name, const UiResources& resources, float size,
                          const engine::ui::Layout& layout) {
    auto& text = parent.emplaceChild<engine::ui::Text>(name, resources.font);
    text.setFontSize(size);
    text.setColor(kTextColor);
    text.setAlignment(engine::render::TextAlign::Left);
    text.setLayout(layout);
    return text;
}

} // namespace

HealthController::HealthController(const UiResources& resources) : UiNode("HealthController") {
    using engine::ui::Anchor;
    using engine::ui::Layout;
    setLayout(Layout::at(Anchor::TopLeft, kOffset, kSize));
    setVisible(false);

    // The colour tints a sprite, so it is only the heart's colour when there is no picture.
    engine::render::Sprite heartSprite = resources.Sprite("heart");
    // The sprite's validity has to be read here, because the next statement moves the sprite away.
    auto& heart = emplaceChild<engine::ui::Image>("Heart", heartSprite.valid() ? engine::Color{} : kHeartColor);
    heart.setSprite(std::move(heartSprite));
    heart.setPreserveAspect(true);
    heart.setLayout(Layout::at(Anchor::TopLeft, {0.0f, 0.0f}, {60.0f, 60.0f}));

    _defaultRootView = &emplaceChild<UiNode>("Default");
    _defaultRootView->setLayout(Layout::stretch());
    _scoreText = &addText(*_defaultRootView, "Points", resources, 34.0f,
                          Layout::at(Anchor::TopLeft, {70.0f, 0.0f}, {150.0f, 44.0f}));
    auto& barBack = _defaultRootView->emplaceChild<engine::ui::Image>("BarBack", kBarBack);
    barBack.setCornerRadius(5.0f);
    barBack.setLayout(Layout::at(Anchor::TopLeft, {70.0f, 46.0f}, {kBarWidth, 10.0f}));
    m_barFillImage = &barBack.emplaceChild<engine::ui::Image>("BarFill", kBarFront);
    m_barFillImage->setCornerRadius(5.0f);
    // The fill starts with no width and is anchored left, so showHealth makes it grow rightwards
    // by changing the width alone.
    m_barFillImage->setLayout(Layout::at(Anchor::Left, {}, {0.0f, 10.0f}));
    _timerText = &addText(*_defaultRootView, "Timer", resources, 26.0f,
                          Layout::at(Anchor::TopLeft, {4.0f, 58.0f}, {220.0f, 32.0f}));

    _tutorialRootView = &emplaceChild<UiNode>("Tutorial");
    _tutorialRootView->setLayout(Layout::stretch());
    addText(*_tutorialRootView, "Infinite", resources, 40.0f,
            Layout::at(Anchor::TopLeft, {70.0f, 0.0f}, {150.0f, 56.0f}))
        .setText("\xE2\x88\x9E"); // the infinity sign
    _tutorialRootView->setVisible(false);
}

HealthController::~HealthController() = default;

void HealthController::Construct(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler,
                                 std::shared_ptr<GameStatService> gameStatService,
                                 std::shared_ptr<IHealthRegenerationTimer> healthRegenerationService) {
    m_watch.emplace(std::move(contextHandler), GameComponentsLookup::HealthReactive);
    m_gameStatService = std::move(gameStatService);
    // Old subscriptions and values go first, so that a repeated Construct cannot combine a time
    // from one service with a health from another.
    m_countdownSubscriptions.clear();
    m_timeToNextHp.reset();
    m_savedHealth.reset();
    // With either one missing there is no countdown, but the watch set above still lets the number
    // work.
    if (!m_gameStatService || !healthRegenerationService)
        return;
    // The latest of both, written as soon as both have a value and again on every change of either.
    m_countdownSubscriptions.add(healthRegenerationService->TimeToNextHp().subscribe([this](const auto& time) {
        // The timer delivers its current value during subscribe, when no saved health is there
        // yet, so that first call of writeCountdown returns without writing.
        m_timeToNextHp = time;
        writeCountdown();
    }));
    m_countdownSubscriptions.add(m_gameStatService->OnHealthChanged().subscribe([this](const int& health) {
        m_savedHealth = health;
        writeCountdown();
    }));
}

std::string HealthController::CountdownText(std::chrono::milliseconds timeToNextHp, int health, int maxHealth) {
    if (health >= maxHealth)
        return kFullText;
    // Part seconds are cut off and negative times count as zero: 61,999 ms becomes 61 s and shows
    // as 01:01.
    const long long total =
        std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(timeToNextHp).count());
    char buffer[16];
    // Whole hours are dropped by the modulo: 3,725 s is 62 minutes and 5 seconds and shows as
    // 02:05.
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", (total / 60) % 60, total % 60);
    return buffer;
}

void HealthController::writeCountdown() {
    if (!m_timeToNextHp || !m_savedHealth || !m_gameStatService)
        return;
    _timerText->setText(CountdownText(*m_timeToNextHp, *m_savedHealth, m_gameStatService->MaxBoatHp()));
}

void HealthController::SetupTutorialMode(bool isTutorial) {
    // Only visibility changes, so the hidden default view keeps receiving health and countdown
    // updates and is current when shown again. The heart belongs to neither view and stays in both
    // modes.
    _tutorialRootView->setVisible(isTutorial);
    _defaultRootView->setVisible(!isTutorial);
}

void HealthController::showHealth(int health) {
    _scoreText->setText(std::to_string(health));
    const int maxHealth = m_gameStatService ? m_gameStatService->MaxBoatHp() : 0;
    m_barFillImage->parent()->setVisible(maxHealth > 0); // no bar without a known maximum
    // The casts prevent integer division and the clamp keeps the fill inside its background: 3 of
    // 4 gives 0.75 and a width of 112.5, while 5 of 4 stays at 1.
    m_barFill =
        maxHealth > 0 ? std::clamp(static_cast<float>(health) / static_cast<float>(maxHealth), 0.0f, 1.0f) : 0.0f;
    m_barFillImage->setLayout(engine::ui::Layout::at(engine::ui::Anchor::Left, {}, {kBarWidth * m_barFill, 10.0f}));
}

void HealthController::Update() {
    // Nothing clears m_failed, so one failure ends the polling for the rest of this object's life.
    if (!m_watch || m_failed)
        return;
    try {
        // Poll compares the address of the reactive property, not the health number, so ordinary
        // health changes come through the subscription and not through here.
        const auto change = m_watch->Poll([](GameEntity& e) { return e.healthReactive().Value.get(); });
        if (change == LevelEntityWatch::Change::Appeared) {
            // When the entity is replaced between two polls, Appeared comes without a Gone before
            // it, so the new subscription has to take the place of the old one in the same holder.
            m_valueSubscription.reset(
                m_watch->Entity()->healthReactive().Value->subscribe([this](const int& value) { showHealth(value); }));
            setVisible(true);
        } else if (change == LevelEntityWatch::Change::Gone) {
            // Only the subscription ends here; the node stays visible with the last health shown
            // until another entity appears.
            m_valueSubscription.reset();
        }
    } catch (const std::exception& e) {
        // Several level entities: the readout gives up, as its start-up would.
        m_failed = true;
        spdlog::error("[HealthController] {}", e.what());
    }
}

} // namespace game
