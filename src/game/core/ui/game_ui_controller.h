#pragma once
// The game scene's in-level interface: one canvas (portrait reference 540 x 960) with the health, gold and rule
// readouts, the joystick, the tutorial hand and hint figures, the menus above and below the play field, the
// floating damage numbers and coins, and the win particles. The gameplay systems reach it as IGameUIController.
#include "engine/ecs/group.h"
#include "engine/math/vector.h"
#include "engine/render/particles.h"
#include "engine/render/rect.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "game/core/ui/i_game_ui_controller.h"
#include "game/core/ui/ui_resources.h"
#include "game/core/ui/ui_tween.h"
#include "game/core/ui/vfx_position_helper.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::core {
struct Time;
}
namespace engine::di {
class Container;
}
namespace engine::input {
class PointerInput;
struct PointerEvent;
} // namespace engine::input
namespace engine::render {
class Camera2D;
class Renderer;
} // namespace engine::render

namespace game {

class BoosterButtonController;
class CameraHolderController;
class CoinNotification;
class DynamicJoystick;
class HealthController;
class JoystickManager;
class RuleController;
class ScoreController;
class StatisticEntity;
class TipNotification;
class TutorialBoatController;
class TutorialHand;
class VisualController;

class GameUIController final : public IGameUIController {
public:
    static constexpr engine::Vector2 kReferenceResolution{540.0f, 960.0f};
    /// Damage numbers of one frame stack upwards from kTipBaseRise, kTipStackStep apart (canvas units).
    static constexpr float kTipBaseRise = 200.0f;
    static constexpr float kTipStackStep = 100.0f;
    /// Seconds of game time between the win effect and its action.
    static constexpr float kWinEffectSeconds = 1.5f;
    /// The rule strip's size on the start screen and the rule hint, and how long it takes to shrink back.
    static constexpr float kEnlargedRuleScale = 1.5f;
    static constexpr float kRuleScaleBackSeconds = 0.2f;
    /// The ui_tweens.json templates the menus show and hide with.
    static constexpr const char* kUpperMenuTweens = "upperMenu";
    static constexpr const char* kBoostersMenuTweens = "boostersMenu";
    /// The pause button's square in the top-right corner, its distance from the top and right edges (canvas
    /// units), and the room kept between panels.
    static constexpr float kCornerButtonSize = 56.0f;
    static constexpr float kCornerButtonMargin = 16.0f;
    static constexpr float kPanelGap = 8.0f;
    /// The rule strip goes up between the health and gold readouts when it keeps at least this much of its size
    /// there (wide screens); else it stands below them.
    static constexpr float kRulesInBandMinScale = 0.6f;

    /// Builds the whole interface tree. `resources` may be empty (logic-only use): nothing is drawn with art.
    explicit GameUIController(UiResources resources = {});
    ~GameUIController() override;
    GameUIController(const GameUIController&) = delete;
    GameUIController& operator=(const GameUIController&) = delete;

    /// Injection from the scene container: LazyResolve<IEcsContextHandler> (required); optional Scheduler,
    /// InputService, GameStatService, IHealthRegenerationTimer, PauseService, CameraHolderController, the booster
    /// container and service (one buy button per booster kind), ISoundService (their clicks), and TweenManager
    /// with UiTweenConfiguration (the menus' show and hide animations; without them the menus switch at once).
    void Construct(engine::di::Container& container);
    /// Same, with the camera given directly (tests, tools).
    void SetCamera(const CameraHolderController* camera) { m_camera = camera; }

    // ---- IGameUIController ----
    /// A number rising from the damaged spot; several in one frame stack upwards.
    void ShowDamage(engine::Vector3 worldPosition, int damageValue) override;
    /// A coin flying from `worldPosition` to the gold readout, with "+coins"; nothing for coins <= 0.
    void ShowCoin(engine::Vector3 worldPosition, int coins) override;
    /// The level waits for the first touch: caption "SAVE RULES" on an enlarged rule strip, the upper menu
    /// hidden, the boosters menu shown and the hand shown; when the hand goes, the boosters menu hides, the upper
    /// menu returns and the strip shrinks back.
    void ShowStartedScreen() override;
    /// The rule hint: caption `text` on the enlarged strip, the hand and the rule's animals; undone when the
    /// hand goes.
    void ShowRuleTutorial(const std::string& text) override;
    /// Switches the win particles on, at the boat.
    void ShowWinEffect() override;
    /// Shows or hides the whole interface.
    void SetActive(bool active) override;

    /// The win particles, and `resultAction` (when given) after 1.5 s of game time.
    void ShowWinEffect(std::function<void()> resultAction);
    /// Puts the joystick away and shows the hand.
    void ShowTutorialHand();
    /// Forwards to the health readout.
    void SetupTutorialMode(bool isTutorial);
    /// Projects a world point with the game camera into canvas units (from the canvas's top-left corner, y
    /// down). False without a camera or when the point is off screen.
    bool TryConvertWorldToUIPosition(engine::Vector3 worldPosition, engine::Vector2& anchoredPos);

    // ---- driven by the host ----
    /// Window or render-target size in pixels; arranges the panels for it.
    void SetScreenSize(int width, int height);
    /// The part of the screen left to the water (pixels), so that no panel covers the play area: below the panels
    /// at the top, and on the start screen below the enlarged rule strip and its hint and clear of the booster
    /// bar; it grows back to the play layout as the strip shrinks.
    [[nodiscard]] engine::render::Rect WaterViewport() const;
    /// Where the pause button goes (it lives on the popups' canvas): its top-right corner's offset from the
    /// screen's top-right corner, canvas units; its size is kCornerButtonSize.
    [[nodiscard]] engine::Vector2 PauseButtonOffset() const { return m_pauseButtonOffset; }
    /// Routes `input`'s pointer events into the canvas (buttons first, then the joystick's touch area).
    void AttachInput(const engine::input::PointerInput& input);
    /// Routes one pointer event; true when the interface took it.
    bool HandlePointer(const engine::input::PointerEvent& event);
    /// Once per simulation step, after the systems: readouts, hand, numbers, coins, tweens, win effect.
    void Update(const engine::core::Time& time);
    /// World-space effects (the win particles), drawn after the world and before the canvas.
    void DrawWorldEffects(engine::render::Renderer& renderer, const engine::render::Camera2D& camera) const;
    /// The canvas.
    void Draw(engine::render::Renderer& renderer);

    // ---- parts ----
    [[nodiscard]] engine::ui::Canvas& Canvas() { return m_canvas; }
    [[nodiscard]] bool IsActive() const { return m_active; }
    [[nodiscard]] HealthController& Health() const { return *_healthController; }
    [[nodiscard]] ScoreController& Score() const { return *_scoreController; }
    [[nodiscard]] RuleController& Rules() const { return *_ruleController; }
    [[nodiscard]] JoystickManager& Joysticks() const { return *_joystickManager; }
    [[nodiscard]] DynamicJoystick& Joystick() const { return *m_joystick; }
    [[nodiscard]] TutorialHand& Hand() const { return *_tutorialHand; }
    [[nodiscard]] TutorialBoatController& TutorialBoat() const { return *_tutorialBoatController; }
    /// The menu above the play field (readouts; other buttons may be added under it).
    [[nodiscard]] engine::ui::UiNode& UpperMenu() const { return *_upperMenu; }
    /// The booster buy buttons: a bar below the play field on a portrait screen, a column at its left on a
    /// landscape one. Shown on the start screen only.
    [[nodiscard]] engine::ui::UiNode& BoostersMenu() const { return *_boostersMenu; }
    /// One buy button per booster kind, by type.
    [[nodiscard]] const std::vector<BoosterButtonController*>& BoosterButtons() const { return m_boosterButtons; }
    [[nodiscard]] bool IsWinEffectActive() const { return m_winActive; }
    [[nodiscard]] engine::Vector3 WinEffectPosition() const { return m_winPosition; }
    /// Damage numbers and coins on screen now.
    [[nodiscard]] std::vector<const TipNotification*> ActiveTips() const;
    [[nodiscard]] std::vector<const CoinNotification*> ActiveCoins() const;

private:
    struct PendingAction {
        float remaining;
        std::function<void()> action;
    };

    void setWinEffectActive(bool active);
    void createBoosterButtons(engine::di::Container& container);
    void layOutBoostersMenu();
    /// Shows or hides a menu, through its animation when it has one (a hidden menu takes no touches).
    void setMenuShown(engine::ui::UiNode& menu, VisualController* visual, bool shown);
    static engine::tasks::Task<> hideOnceHidden(engine::ui::UiNode& menu, VisualController& visual);
    /// Puts the rule strip between or below the readouts, the hint below the enlarged strip, and sets the water
    /// viewport, for the canvas's current size.
    void arrangePanels();
    void enlargeRules();
    void shrinkRulesBack();
    TipNotification& obtainTip();
    CoinNotification& obtainCoin();

    UiResources m_resources;
    engine::ui::Canvas m_canvas;
    JoystickManager* _joystickManager;
    DynamicJoystick* m_joystick;
    engine::ui::UiNode* _upperMenu;
    engine::ui::UiNode* _boostersMenu;
    std::vector<BoosterButtonController*> m_boosterButtons;
    std::shared_ptr<LazyResolve<IEcsContextHandler>> m_contextHandler;
    const engine::ecs::Group<StatisticEntity>* m_sessionGold = nullptr;
    bool m_landscape = false;
    HealthController* _healthController;
    ScoreController* _scoreController;
    RuleController* _ruleController;
    engine::ui::UiNode* m_effectsLayer;
    TutorialBoatController* _tutorialBoatController;
    TutorialHand* _tutorialHand;
    std::vector<TipNotification*> m_tips;
    std::vector<CoinNotification*> m_coins;
    const CameraHolderController* m_camera = nullptr;
    VfxPositionHelper m_vfxPositionHelper;
    engine::render::ParticleEmitter _particleSystem;
    engine::Vector3 m_winPosition{};
    bool m_winActive = false;
    std::vector<PendingAction> m_pendingActions;
    tween::FloatTween m_ruleScaleTween;
    // What the start screen and the rule hint wait for: the hand going away.
    engine::rx::ScopedDisposable m_startScreenWait;
    engine::rx::ScopedDisposable m_ruleHintWait;
    // The menus' animations run on this manager; it is declared before them so it outlives them.
    std::shared_ptr<engine::tween::TweenManager> m_tweens;
    std::unique_ptr<VisualController> m_upperMenuVisual;
    std::unique_ptr<VisualController> m_boostersMenuVisual;
    std::int32_t _damageStackCount = 0;
    std::int64_t _lastFrame = -1;
    std::int64_t m_frame = 0;
    bool m_active = true;
    // Where the water starts in play and on the start screen, and the booster bar's room from its edge (canvas
    // units); whether the bar is offered on the screen now up.
    float m_playTop = 0.0f;
    float m_startTop = 0.0f;
    float m_barRoom = 0.0f;
    bool m_barReserved = false;
    engine::Vector2 m_pauseButtonOffset{-kCornerButtonMargin, kCornerButtonMargin};
};

} // namespace game
