#pragma once
// The boat's health readout: heart, points and a bar, and the countdown to the next regenerated point.
#include "engine/rx/disposable.h"
#include "engine/ui/ui_node.h"
#include "game/core/ui/ui_resources.h"
#include "game/core/util/lazy_resolve.h"
#include "game/ui/level_entity_watch.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace game {

class GameStatService;
class IEcsContextHandler;
class IHealthRegenerationTimer;

/// Hidden until the level entity with HealthReactive exists; from then on it shows that value. The countdown
/// follows the latest time to the next point together with the latest saved health.
class HealthController final : public engine::ui::UiNode {
public:
    /// Size in canvas units.
    static constexpr engine::Vector2 kSize{230.0f, 90.0f};
    /// Its top-left corner's distance from the screen's, canvas units.
    static constexpr engine::Vector2 kOffset{16.0f, 14.0f};
    static constexpr const char* kFullText = "FULL";

    explicit HealthController(const UiResources& resources = {});
    ~HealthController() override;

    /// Injection: the scene's context handle (required); the saved progress and the regeneration timer drive the
    /// countdown and may be null (no countdown then).
    void Construct(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler,
                   std::shared_ptr<GameStatService> gameStatService,
                   std::shared_ptr<IHealthRegenerationTimer> healthRegenerationService);
    /// Tutorial mode shows the tutorial view instead of the points, bar and countdown.
    void SetupTutorialMode(bool isTutorial);
    /// Once per frame: looks for the level entity until it exists (and again if it is replaced).
    void Update();

    /// "MM:SS" of the time's minutes and seconds components while `health` is below `maxHealth`, else "FULL".
    [[nodiscard]] static std::string CountdownText(std::chrono::milliseconds timeToNextHp, int health, int maxHealth);

    [[nodiscard]] engine::ui::Text& ScoreText() const { return *_scoreText; }
    [[nodiscard]] engine::ui::Text& TimerText() const { return *_timerText; }
    [[nodiscard]] engine::ui::UiNode& DefaultRootView() const { return *_defaultRootView; }
    [[nodiscard]] engine::ui::UiNode& TutorialRootView() const { return *_tutorialRootView; }
    /// Filled share of the bar, 0..1.
    [[nodiscard]] float BarFill() const { return m_barFill; }

private:
    void showHealth(int health);
    void writeCountdown();

    engine::ui::UiNode* _defaultRootView;
    engine::ui::UiNode* _tutorialRootView;
    engine::ui::Text* _scoreText;
    engine::ui::Text* _timerText;
    engine::ui::Image* m_barFillImage;
    std::shared_ptr<GameStatService> m_gameStatService;
    std::optional<LevelEntityWatch> m_watch;
    engine::rx::ScopedDisposable m_valueSubscription;
    engine::rx::CompositeDisposable m_countdownSubscriptions;
    std::optional<std::chrono::milliseconds> m_timeToNextHp;
    std::optional<int> m_savedHealth;
    float m_barFill = 0.0f;
    bool m_failed = false;
};

} // namespace game
