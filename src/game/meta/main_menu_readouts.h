#pragma once
// The main menu's readouts: the saved gold, and the saved health with the countdown to the next point.
#include "engine/rx/disposable.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/meta/main_menu_base_controller.h"

#include <chrono>
#include <memory>
#include <optional>

namespace engine::ui {
class Text;
}

namespace game {

class GameStatService;
class IHealthRegenerationTimer;

class MainMenuGoldController final : public MainMenuBaseController {
public:
    MainMenuGoldController(const PopupKit& kit, std::vector<MenuType> availableMenuTypes);

    using MainMenuBaseController::Construct;
    /// Shows the saved gold from now on.
    void Construct(const std::shared_ptr<GameStatService>& gameStatService);

    [[nodiscard]] engine::ui::Text& GoldText() const { return *_goldText; }

private:
    engine::ui::Text* _goldText;
    engine::rx::ScopedDisposable m_subscription;
};

class MainMenuHealthController final : public MainMenuBaseController {
public:
    MainMenuHealthController(const PopupKit& kit, std::vector<MenuType> availableMenuTypes);

    using MainMenuBaseController::Construct;
    /// Shows the saved health, and the countdown ("MM:SS", "FULL" at the maximum) from the latest time to the
    /// next point and the latest health.
    void Construct(std::shared_ptr<GameStatService> gameStatService,
                   const std::shared_ptr<IHealthRegenerationTimer>& healthRegenerationService);

    [[nodiscard]] engine::ui::Text& HealthText() const { return *_healthText; }
    [[nodiscard]] engine::ui::Text& TimerText() const { return *_timerText; }

private:
    void writeCountdown();

    engine::ui::Text* _healthText;
    engine::ui::Text* _timerText;
    std::shared_ptr<GameStatService> m_gameStatService;
    std::optional<std::chrono::milliseconds> m_timeToNextHp;
    std::optional<int> m_health;
    engine::rx::CompositeDisposable m_subscriptions;
};

} // namespace game
