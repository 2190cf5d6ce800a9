#include "game/core/ui/game_ui_controller.h"

#include "engine/core/time.h"
#include "engine/di/container.h"
#include "engine/input/pointer_input.h"
#include "engine/render/camera2d.h"
#include "engine/render/renderer.h"
#include "engine/tasks/scheduler.h"
#include "game/audio/i_sound_service.h"
#include "game/core/boosters/booster_button_controller.h"
#include "game/core/boosters/booster_container.h"
#include "game/core/boosters/booster_service.h"
#include "game/core/camera/camera_holder_controller.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/game/pause_service.h"
#include "game/core/ui/coin_notification.h"
#include "game/core/ui/tip_notification.h"
#include "game/core/ui/tutorial_boat_controller.h"
#include "game/core/ui/tutorial_hand.h"
#include "game/core/ui/tweens/ui_tween_configuration.h"
#include "game/core/ui/tweens/visual_controller.h"
#include "game/core/util/observable_extensions.h"
#include "game/ui/dynamic_joystick.h"
#include "game/ui/health_controller.h"
#include "game/ui/i_health_regeneration_timer.h"
#include "game/ui/input_service.h"
#include "game/ui/joystick_manager.h"
#include "game/ui/rule_controller.h"
#include "game/ui/score_controller.h"

#include <algorithm>

namespace game {

namespace {

/// The win confetti: gold and white sparks all around the boat, for as long as the effect is on.
engine::render::ParticleSettings winParticles() {
    engine::render::ParticleSettings s;
    s.speedMin = 2.0f;
    s.speedMax = 5.5f;
    s.lifetimeMin = 0.7f;
    s.lifetimeMax = 1.4f;
    s.sizeStart = 0.35f;
    s.sizeEnd = 0.05f;
    s.colorStart = {255, 214, 64, 255};
    s.colorEnd = {255, 255, 255, 0};
    s.drag = 1.2f;
    s.ratePerSecond = 70.0f;
    return s;
}

constexpr std::size_t kWinParticleCapacity = 256;
constexpr std::size_t kWinBurst = 90;
// The interface's particles only decorate; a fixed seed keeps them off the run's gameplay generator.
constexpr std::uint32_t kWinParticleSeed = 0x5eed;

// The boosters menu: buttons kBoosterGap apart, kBoosterMargin from the screen's edge.
constexpr float kBoosterGap = 8.0f;
constexpr float kBoosterMargin = 6.0f;

} // namespace

GameUIController::GameUIController(UiResources resources)
    : m_resources(std::move(resources)), m_canvas(kReferenceResolution, 0.5f),
      _particleSystem(kWinParticleCapacity, winParticles(), kWinParticleSeed) {
    using engine::ui::Layout;
    engine::ui::UiNode& root = m_canvas.root();

    _joystickManager = &root.emplaceChild<JoystickManager>(std::make_unique<DynamicJoystick>());
    _joystickManager->setZOrder(-10);
    m_joystick = _joystickManager->Joystick();

    _upperMenu = &root.emplaceChild<engine::ui::UiNode>("UpperMenu");
    _upperMenu->setLayout(Layout::band(true, 116.0f));
    _upperMenu->setZOrder(10);
    _healthController = &_upperMenu->emplaceChild<HealthController>(m_resources);
    _scoreController = &_upperMenu->emplaceChild<ScoreController>(m_resources);

    // The rule strip and the hint's figures stay above the hand's dimmed background: they are what it points at.
    _ruleController = &root.emplaceChild<RuleController>(m_resources);
    _ruleController->setZOrder(110);

    // Above the hand's dimmed background: on the start screen the boosters are what the player may still buy.
    _boostersMenu = &root.emplaceChild<engine::ui::UiNode>("BoostersMenu");
    _boostersMenu->setZOrder(105);
    layOutBoostersMenu();

    m_effectsLayer = &root.emplaceChild<engine::ui::UiNode>("Effects");
    m_effectsLayer->setLayout(Layout::stretch());
    m_effectsLayer->setZOrder(40);

    _tutorialBoatController = &root.emplaceChild<TutorialBoatController>(m_resources);
    _tutorialBoatController->setZOrder(110);
    _tutorialHand = &root.emplaceChild<TutorialHand>(m_resources, m_joystick);
    _tutorialHand->setZOrder(100);
    arrangePanels();
}

GameUIController::~GameUIController() {
    m_startScreenWait.reset();
    m_ruleHintWait.reset();
}

void GameUIController::Construct(engine::di::Container& container) {
    auto contextHandler = container.resolve<LazyResolve<IEcsContextHandler>>();
    m_contextHandler = contextHandler;
    auto scheduler = container.tryResolve<engine::tasks::Scheduler>();
    m_joystick->Construct(container.tryResolve<InputService>());
    _healthController->Construct(contextHandler, container.tryResolve<GameStatService>(),
                                 container.tryResolve<IHealthRegenerationTimer>());
    _scoreController->Construct(contextHandler);
    _ruleController->Construct(contextHandler, scheduler.get());
    _tutorialHand->Construct(container.tryResolve<PauseService>());
    m_vfxPositionHelper.Construct(contextHandler);
    if (auto camera = container.tryResolve<CameraHolderController>())
        m_camera = camera.get(); // bound for the whole run, so it outlives the scene's interface
    m_tweens = container.tryResolve<engine::tween::TweenManager>();
    createBoosterButtons(container);
    if (auto uiTweens = container.tryResolve<UiTweenConfiguration>(); uiTweens && m_tweens) {
        m_upperMenuVisual = uiTweens->Build(kUpperMenuTweens, *_upperMenu, *m_tweens);
        m_boostersMenuVisual = uiTweens->Build(kBoostersMenuTweens, *_boostersMenu, *m_tweens);
    }
}

void GameUIController::createBoosterButtons(engine::di::Container& container) {
    auto boosters = container.tryResolve<BoosterContainer>();
    auto service = container.tryResolve<BoosterService>();
    if (!boosters || !service)
        return;
    // The buttons animate on the popups' tween manager when there is one, else on a manager of their own that
    // nothing advances (their presses then simply do not animate).
    auto tweens = m_tweens ? m_tweens : std::make_shared<engine::tween::TweenManager>();
    auto sound = container.tryResolve<ISoundService>();
    for (const auto& [type, data] : boosters->Boosters()) {
        auto& button = _boostersMenu->emplaceChild<BoosterButtonController>(data, m_resources, tweens, sound);
        button.Construct(service);
        m_boosterButtons.push_back(&button);
    }
    layOutBoostersMenu();
}

void GameUIController::layOutBoostersMenu() {
    using engine::ui::Anchor;
    using engine::ui::Layout;
    // Portrait: a bar along the bottom edge, below the water. Landscape: a column along the left edge, where the
    // screen is wider than the water.
    const engine::Vector2 button = BoosterButtonController::kSize;
    const float count = static_cast<float>(m_boosterButtons.size());
    const float length = count * (m_landscape ? button.y : button.x) + std::max(count - 1.0f, 0.0f) * kBoosterGap;
    if (m_landscape) {
        _boostersMenu->setLayout(Layout::at(Anchor::Left, {kBoosterMargin, 0.0f}, {button.x, length}));
    } else {
        _boostersMenu->setLayout(Layout::at(Anchor::Bottom, {0.0f, -kBoosterMargin}, {length, button.y}));
    }
    float along = 0.0f;
    for (BoosterButtonController* b : m_boosterButtons) {
        b->setLayout(m_landscape ? Layout::at(Anchor::Top, {0.0f, along}, button)
                                 : Layout::at(Anchor::Left, {along, 0.0f}, button));
        along += (m_landscape ? button.y : button.x) + kBoosterGap;
    }
}

void GameUIController::setMenuShown(engine::ui::UiNode& menu, VisualController* visual, bool shown) {
    if (!visual) {
        menu.setVisible(shown);
        return;
    }
    if (shown) {
        menu.setVisible(true);
        visual->Show(false).forget();
    } else {
        hideOnceHidden(menu, *visual).forget();
    }
}

engine::tasks::Task<> GameUIController::hideOnceHidden(engine::ui::UiNode& menu, VisualController& visual) {
    co_await visual.Hide(false);
    // Shown again while it was going: it stays.
    if (visual.State() == VisualController::kHide)
        menu.setVisible(false);
}

// ---- effects ----

bool GameUIController::TryConvertWorldToUIPosition(engine::Vector3 worldPosition, engine::Vector2& anchoredPos) {
    if (!m_camera)
        return false;
    const engine::Vector2 screen = m_camera->GameCamera().worldToScreen(worldPosition);
    const engine::Vector2 size = m_canvas.screenSize();
    if (!(screen.x >= 0.0f && screen.y >= 0.0f && screen.x < size.x && screen.y < size.y))
        return false;
    anchoredPos = screen / m_canvas.scaleFactor();
    return true;
}

TipNotification& GameUIController::obtainTip() {
    for (TipNotification* tip : m_tips)
        if (!tip->IsAlive())
            return *tip;
    auto& tip = m_effectsLayer->emplaceChild<TipNotification>(m_resources.font);
    m_tips.push_back(&tip);
    return tip;
}

CoinNotification& GameUIController::obtainCoin() {
    for (CoinNotification* coin : m_coins)
        if (!coin->IsAlive())
            return *coin;
    auto& coin = m_effectsLayer->emplaceChild<CoinNotification>(m_resources.Sprite("coin"), m_resources.font);
    m_coins.push_back(&coin);
    return coin;
}

void GameUIController::ShowDamage(engine::Vector3 worldPosition, int damageValue) {
    if (m_frame != _lastFrame) {
        _damageStackCount = 0;
        _lastFrame = m_frame;
    }
    engine::Vector2 point;
    if (!TryConvertWorldToUIPosition(worldPosition, point))
        return;
    point.y -= kTipBaseRise + kTipStackStep * static_cast<float>(_damageStackCount);
    TipNotification& tip = obtainTip();
    tip.Place(point);
    tip.Animate(damageValue);
    ++_damageStackCount;
}

void GameUIController::ShowCoin(engine::Vector3 worldPosition, int coins) {
    if (coins <= 0)
        return;
    engine::Vector2 from;
    if (!TryConvertWorldToUIPosition(worldPosition, from))
        return;
    m_canvas.updateLayout();
    const engine::Vector2 to = _scoreController->CoinTarget() / m_canvas.scaleFactor();
    obtainCoin().Fly(from, to, coins);
}

void GameUIController::setWinEffectActive(bool active) {
    if (active == m_winActive)
        return;
    m_winActive = active;
    if (!active) {
        _particleSystem.clear();
        return;
    }
    m_vfxPositionHelper.OnEnable(m_winPosition);
    _particleSystem.setPosition(m_winPosition.xz());
    _particleSystem.emit(m_winPosition.xz(), kWinBurst);
}

void GameUIController::ShowWinEffect() {
    ShowWinEffect(nullptr);
}

void GameUIController::ShowWinEffect(std::function<void()> resultAction) {
    setWinEffectActive(true);
    m_pendingActions.push_back({kWinEffectSeconds, std::move(resultAction)});
}

// ---- start screen and hints ----

void GameUIController::ShowTutorialHand() {
    _joystickManager->DeactivateJoystick();
    _tutorialHand->SetActive(true);
}

void GameUIController::enlargeRules() {
    m_ruleScaleTween.Kill();
    _ruleController->SetStripScale(kEnlargedRuleScale);
}

void GameUIController::shrinkRulesBack() {
    m_ruleScaleTween.Start(_ruleController->StripScale(), 1.0f, kRuleScaleBackSeconds, tween::Ease::OutQuad);
}

void GameUIController::ShowStartedScreen() {
    setWinEffectActive(false);
    _ruleController->SetupDefaultRuleText();
    enlargeRules();
    setMenuShown(*_upperMenu, m_upperMenuVisual.get(), false);
    // Every start screen offers the boosters again, also after a restart or the next level in the same scene.
    setMenuShown(*_boostersMenu, m_boostersMenuVisual.get(), true);
    m_barReserved = !m_boosterButtons.empty();
    ShowTutorialHand();
    // One wait at a time: a start screen shown again while the hand is still up waits for the same hand, and
    // a level attempt keeps nothing of the waits before it.
    m_startScreenWait.reset(ObservableExtensions::SubscribeOnce<engine::rx::Unit>(
        _tutorialHand->OnDisabled(), [this](const engine::rx::Unit&) {
            setMenuShown(*_boostersMenu, m_boostersMenuVisual.get(), false);
            setMenuShown(*_upperMenu, m_upperMenuVisual.get(), true);
            shrinkRulesBack();
        }));
}

void GameUIController::ShowRuleTutorial(const std::string& text) {
    setMenuShown(*_upperMenu, m_upperMenuVisual.get(), false);
    m_barReserved = false;
    _ruleController->SetupCustomText(text);
    enlargeRules();
    ShowTutorialHand();
    _tutorialBoatController->SetActive(true);
    m_ruleHintWait.reset(ObservableExtensions::SubscribeOnce<engine::rx::Unit>(
        _tutorialHand->OnDisabled(), [this](const engine::rx::Unit&) {
            _tutorialBoatController->SetActive(false);
            setMenuShown(*_upperMenu, m_upperMenuVisual.get(), true);
            shrinkRulesBack();
        }));
}

void GameUIController::SetupTutorialMode(bool isTutorial) {
    _healthController->SetupTutorialMode(isTutorial);
}

void GameUIController::SetActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    m_canvas.root().setVisible(active);
    // The parts with an active state of their own hear that the interface above them went on or off.
    m_joystick->SetParentActive(active);
    _tutorialHand->SetParentActive(active);
    _tutorialBoatController->SetParentActive(active);
}

// ---- host ----

void GameUIController::SetScreenSize(int width, int height) {
    const engine::Vector2 before = m_canvas.screenSize();
    m_canvas.setScreenSize(width, height);
    if (const bool landscape = width > height; landscape != m_landscape) {
        m_landscape = landscape;
        layOutBoostersMenu();
    }
    if (m_canvas.screenSize() != before)
        arrangePanels();
}

void GameUIController::arrangePanels() {
    using engine::ui::Anchor;
    using engine::ui::Layout;
    const float unit = m_canvas.scaleFactor();
    const engine::Vector2 screen = m_canvas.screenSize() / unit; // canvas units
    const float healthBottom = HealthController::kOffset.y + HealthController::kSize.y;
    const float healthRight = HealthController::kOffset.x + HealthController::kSize.x;
    // The pause button takes the top-right corner with the gold readout beside it where the screen is wide
    // enough for the three in a row; on narrower screens it stands below the gold readout.
    const float rowWidth = healthRight + kPanelGap + ScoreController::kSize.x + kPanelGap + kCornerButtonSize +
                           kCornerButtonMargin;
    float scoreRight = kCornerButtonMargin;
    float topBottom = healthBottom;
    if (screen.x >= rowWidth) {
        scoreRight = ScoreController::kRightOffset;
        m_pauseButtonOffset = {-kCornerButtonMargin, kCornerButtonMargin};
        topBottom = std::max(topBottom, kCornerButtonMargin + kCornerButtonSize);
    } else {
        const float below = HealthController::kOffset.y + ScoreController::kSize.y + kPanelGap;
        m_pauseButtonOffset = {-kCornerButtonMargin, below};
        topBottom = std::max(topBottom, below + kCornerButtonSize);
    }
    _scoreController->setLayout(
        Layout::at(Anchor::TopRight, {-scoreRight, HealthController::kOffset.y}, ScoreController::kSize));

    // The rule strip: between the readouts where it keeps most of its size there, else below them.
    const float bandLeft = healthRight + kPanelGap;
    const float bandRight = screen.x - scoreRight - ScoreController::kSize.x - kPanelGap;
    const float bandScale = (bandRight - bandLeft) / RuleController::kSize.x;
    const bool inBand = screen.x >= rowWidth && bandScale >= kRulesInBandMinScale;
    const float fit = inBand ? std::min(bandScale, 1.0f)
                             : std::min(1.0f, (screen.x - 2.0f * kPanelGap) / RuleController::kSize.x);
    const float stripTop = inBand ? HealthController::kOffset.y : topBottom + kPanelGap;
    const float centreX = inBand ? (bandLeft + bandRight) * 0.5f : screen.x * 0.5f;
    _ruleController->SetFitScale(fit);
    // Scaled about its centre: the strip's own rectangle is placed so that the scaled one starts at stripTop.
    _ruleController->setLayout(Layout::at(Anchor::TopLeft,
                                          {centreX - RuleController::kSize.x * 0.5f,
                                           stripTop - RuleController::kSize.y * (1.0f - fit) * 0.5f},
                                          RuleController::kSize));
    const float stripCentreY = stripTop + RuleController::kSize.y * fit * 0.5f;
    m_canvas.updateLayout(); // the strip's room on the screen decides how far it can grow
    // The hint line of the start screen and the rule hint stands below the enlarged strip.
    const float enlargedBottom =
        stripCentreY + RuleController::kSize.y * _ruleController->DrawScaleFor(kEnlargedRuleScale) * 0.5f;
    const float hintTop = enlargedBottom + kPanelGap;
    _tutorialHand->PlaceHint(hintTop, std::max(screen.x - 2.0f * kPanelGap, 1.0f));
    // The water starts below the lowest panel of the top: in play below the readouts and the strip, while the
    // strip is enlarged below the hint as well.
    m_playTop = std::max(stripTop + RuleController::kSize.y * fit, topBottom) + kPanelGap;
    m_startTop = std::max(m_playTop, hintTop + TutorialHand::kHintHeight + kPanelGap);
    // The booster bar keeps its edge of the screen (the bottom, or the left of a wide screen) off the water.
    const engine::Vector2 button = BoosterButtonController::kSize;
    m_barRoom = kBoosterMargin + (m_landscape ? button.x : button.y) + kPanelGap;
}

engine::render::Rect GameUIController::WaterViewport() const {
    const float unit = m_canvas.scaleFactor();
    const engine::Vector2 screen = m_canvas.screenSize();
    // How far the start screen's layout is in: 1 with the strip enlarged, 0 once it is back to its size; the water
    // follows the strip as it shrinks.
    const float start = std::clamp((_ruleController->StripScale() - 1.0f) / (kEnlargedRuleScale - 1.0f), 0.0f, 1.0f);
    // However crowded the panels, the water keeps at least a quarter of the screen's height and half its width.
    const float top = std::min((m_playTop + (m_startTop - m_playTop) * start) * unit, screen.y * 0.5f);
    const float height = screen.y - top;
    const float bar = m_barReserved ? m_barRoom * start * unit : 0.0f;
    if (m_landscape) {
        // Kept off both sides, so that the play area stays in the middle of the wide screen as the bar goes.
        const float side = std::min(bar, screen.x * 0.25f);
        return {side, top, screen.x - 2.0f * side, height};
    }
    return {0.0f, top, screen.x, height - std::min(bar, height * 0.5f)};
}

void GameUIController::AttachInput(const engine::input::PointerInput& input) {
    m_canvas.attach(input);
}

bool GameUIController::HandlePointer(const engine::input::PointerEvent& event) {
    return m_canvas.handlePointer(event);
}

void GameUIController::Update(const engine::core::Time& time) {
    m_frame = static_cast<std::int64_t>(time.frameCount);
    const float dt = static_cast<float>(time.deltaTime);
    // The gold the player holds, as the booster bar and the gold readout show it.
    if (!m_sessionGold && m_contextHandler && m_contextHandler->isBound())
        m_sessionGold =
            &m_contextHandler->Value()->Contexts().statistic->getGroup(BoosterService::SessionGoldMatcher());
    const StatisticEntity* session = m_sessionGold ? m_sessionGold->getSingleEntity() : nullptr;
    const std::optional<std::int32_t> gold =
        session ? std::optional<std::int32_t>(session->scoreAmount().Value) : std::nullopt;
    _healthController->Update();
    _scoreController->Update(gold);
    _ruleController->Update(time);
    _tutorialHand->Update(dt);
    for (BoosterButtonController* button : m_boosterButtons)
        button->Update(gold);
    for (TipNotification* tip : m_tips)
        tip->Update(dt);
    for (CoinNotification* coin : m_coins)
        coin->Update(dt);
    float ruleScale = _ruleController->StripScale();
    if (m_ruleScaleTween.active) {
        m_ruleScaleTween.Step(dt, ruleScale);
        _ruleController->SetStripScale(ruleScale);
    }
    if (m_winActive)
        _particleSystem.update(dt);
    // Actions due now run after the list is settled, so an action may start another wait.
    std::size_t due = 0;
    for (auto& pending : m_pendingActions) {
        pending.remaining -= dt;
        if (pending.remaining <= 1e-4f)
            ++due;
    }
    while (due > 0) {
        const auto it = std::find_if(m_pendingActions.begin(), m_pendingActions.end(),
                                     [](const PendingAction& p) { return p.remaining <= 1e-4f; });
        std::function<void()> action = std::move(it->action);
        m_pendingActions.erase(it);
        --due;
        if (action)
            action();
    }
}

void GameUIController::DrawWorldEffects(engine::render::Renderer& renderer,
                                        const engine::render::Camera2D& camera) const {
    if (m_winActive && m_active)
        _particleSystem.draw(renderer, camera);
}

void GameUIController::Draw(engine::render::Renderer& renderer) {
    m_canvas.draw(renderer);
}

std::vector<const TipNotification*> GameUIController::ActiveTips() const {
    std::vector<const TipNotification*> out;
    for (const TipNotification* tip : m_tips)
        if (tip->IsAlive())
            out.push_back(tip);
    return out;
}

std::vector<const CoinNotification*> GameUIController::ActiveCoins() const {
    std::vector<const CoinNotification*> out;
    for (const CoinNotification* coin : m_coins)
        if (coin->IsAlive())
            out.push_back(coin);
    return out;
}

} // namespace game
