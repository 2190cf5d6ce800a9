/*
 * Each readout builds its back, icon and texts in the constructor and fills the texts through
 * subscriptions made in its own Construct overload. Gold needs one stream. The countdown needs
 * two, health and time to the next point, so either callback stores its latest value and calls
 * writeCountdown. Visibility is separate and comes from the base class's Construct with the
 * navigation service.
 */
#include "game/meta/main_menu_readouts.h"

#include "engine/ui/widgets.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/ui/popups/popup_layout.h"
#include "game/ui/health_controller.h"
#include "game/ui/i_health_regeneration_timer.h"

namespace game {

namespace {

using engine::ui::Anchor;
using engine::ui::Layout;

constexpr engine::Color kPillColor{0, 0, 0, 110};
constexpr engine::Color kWhite{255, 255, 255, 255};

/// The dark rounded back of a readout.
void addPill(engine::ui::UiNode& readout) {
    auto& pill = readout.emplaceChild<engine::ui::Image>("Back", kPillColor);
    pill.setLayout(Layout::stretch());
    pill.setCornerRadius(48.0f);
}

} // namespace

MainMenuGoldController::MainMenuGoldController(const PopupKit& kit, std::vector<MenuType> availableMenuTypes)
    : MainMenuBaseController("GoldReadout", std::move(availableMenuTypes)) {
    addPill(*this);
    popup_layout::AddIcon(*this, kit, "Coin", "coin", Layout::at(Anchor::Left, {16.0f, 0.0f}, {80.0f, 80.0f}));
    // The pointer does not own the text, which is a child of this node. The left inset of 112
    // clears the coin, which covers 16 to 96.
    _goldText = &popup_layout::AddText(*this, kit, "Gold", Layout::stretch(112.0f, 0.0f, 24.0f, 0.0f), "0", 56.0f,
                                       kWhite, true);
    _goldText->setAlignment(engine::render::TextAlign::Left);
}

void MainMenuGoldController::Construct(const std::shared_ptr<GameStatService>& gameStatService) {
    // Resetting replaces an earlier subscription, so a second Construct does not leave two streams
    // writing the same text.
    m_subscription.reset(gameStatService->OnGoldChanged().subscribe(
        [this](const int& gold) { _goldText->setText(std::to_string(gold)); }));
}

MainMenuHealthController::MainMenuHealthController(const PopupKit& kit, std::vector<MenuType> availableMenuTypes)
    : MainMenuBaseController("HealthReadout", std::move(availableMenuTypes)) {
    addPill(*this);
    popup_layout::AddIcon(*this, kit, "Heart", "heart", Layout::at(Anchor::Left, {16.0f, 0.0f}, {80.0f, 80.0f}),
                          popup_layout::kRed);
    _healthText = &popup_layout::AddText(*this, kit, "Health", Layout::stretch(112.0f, 0.0f, 170.0f, 0.0f), "", 56.0f,
                                         kWhite, true);
    _healthText->setAlignment(engine::render::TextAlign::Left);
    _timerText = &popup_layout::AddText(*this, kit, "Timer", Layout::at(Anchor::Right, {-24.0f, 0.0f}, {150.0f, 60.0f}),
                                        "", 40.0f, kWhite);
    _timerText->setAlignment(engine::render::TextAlign::Right);
}

void MainMenuHealthController::Construct(std::shared_ptr<GameStatService> gameStatService,
                                         const std::shared_ptr<IHealthRegenerationTimer>& healthRegenerationService) {
    // The old callbacks go before the stat service is replaced, so none of them can run against
    // the new one.
    m_subscriptions.clear();
    m_gameStatService = std::move(gameStatService);
    m_subscriptions.add(m_gameStatService->OnHealthChanged().subscribe([this](const int& health) {
        _healthText->setText(std::to_string(health));
        // Stored before the call below, which reads it.
        m_health = health;
        writeCountdown();
    }));
    // Without a timer the readout still shows health; no time ever arrives, so the countdown text
    // stays empty.
    if (healthRegenerationService)
        m_subscriptions.add(healthRegenerationService->TimeToNextHp().subscribe([this](const auto& time) {
            m_timeToNextHp = time;
            writeCountdown();
        }));
}

void MainMenuHealthController::writeCountdown() {
    // Either stream may deliver first. If health 3 comes before any time, nothing is written; when
    // 90000 ms follows, both values are known and the text is made from the pair.
    if (!m_timeToNextHp || !m_health)
        return;
    // The maximum is asked for at each write, but a change of it alone writes nothing here: it
    // shows with the next health or time value.
    _timerText->setText(HealthController::CountdownText(*m_timeToNextHp, *m_health, m_gameStatService->MaxBoatHp()));
}

} // namespace game
