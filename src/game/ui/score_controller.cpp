/*
 * Shows the gold beside a coin, hidden until a level entity appears. Update polls for that entity
 * and subscribes to its score value, then lets the session's own gold, when given, overwrite what
 * the subscription wrote. Both paths end in showGold, which skips unchanged numbers. Construct has
 * to run first, or Update returns at once.
 */
#include "game/ui/score_controller.h"

#include "engine/rx/reactive_property.h"
#include "engine/ui/widgets.h"

#include <spdlog/spdlog.h>

namespace game {

ScoreController::ScoreController(const UiResources& resources) : UiNode("ScoreController") {
    using engine::ui::Anchor;
    using engine::ui::Layout;
    // The top-right corner is the pause button's.
    setLayout(Layout::at(Anchor::TopRight, {-kRightOffset, 14.0f}, kSize));
    setVisible(false);
    engine::render::Sprite coin = resources.Sprite("coin");
    // The colour is chosen while coin still holds the sprite; the setSprite call moves it away.
    m_coin =
        &emplaceChild<engine::ui::Image>("Coin", coin.valid() ? engine::Color{} : engine::Color{255, 196, 40, 255});
    m_coin->setSprite(std::move(coin));
    m_coin->setPreserveAspect(true);
    m_coin->setLayout(Layout::at(Anchor::Right, {}, {56.0f, 56.0f}));
    _scoreText = &emplaceChild<engine::ui::Text>("Gold", resources.font);
    _scoreText->setFontSize(34.0f);
    _scoreText->setAlignment(engine::render::TextAlign::Right);
    _scoreText->setLayout(Layout::at(Anchor::Right, {-64.0f, 0.0f}, {126.0f, 48.0f}));
}

void ScoreController::Construct(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler) {
    m_watch.emplace(std::move(contextHandler), GameComponentsLookup::ReactiveScore);
}

engine::Vector2 ScoreController::CoinTarget() const {
    return m_coin->rect().center();
}

void ScoreController::showGold(std::int32_t gold) {
    // m_shownGold starts empty, so the first number is written even when it is 0.
    if (m_shownGold == gold)
        return;
    m_shownGold = gold;
    _scoreText->setText(std::to_string(gold));
}

void ScoreController::Update(std::optional<std::int32_t> sessionGold) {
    if (!m_watch || m_failed)
        return;
    try {
        const auto change = m_watch->Poll([](GameEntity& e) { return e.reactiveScore().Value.get(); });
        if (change == LevelEntityWatch::Change::Appeared) {
            // The old subscription is replaced, so the value of an earlier level can no longer
            // write here.
            m_valueSubscription.reset(
                m_watch->Entity()->reactiveScore().Value->subscribe([this](const int& value) { showGold(value); }));
            setVisible(true);
        } else if (change == LevelEntityWatch::Change::Gone) {
            m_valueSubscription.reset();
        }
    } catch (const std::exception& e) {
        // Nothing clears this flag: after one exception the readout keeps its last number, and
        // session gold is ignored too.
        m_failed = true;
        spdlog::error("[ScoreController] {}", e.what());
        return;
    }
    // The level's value hears of gold changes only: a fresh level entity holds 0 until the first one, and a
    // purchase lowers the gold in place. The session's own number is what the player has.
    if (sessionGold && m_watch->Entity())
        showGold(*sessionGold);
}

} // namespace game
