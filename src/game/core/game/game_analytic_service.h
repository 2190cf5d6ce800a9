#pragma once
// Turns level, menu and tutorial moments into analytics events.
#include "game/analytics/i_analytics_manager.h"
#include "game/core/ecs/systems/level/i_start_level_analytics.h"
#include "game/core/ecs/systems/level/start_level_payload.h"
#include "game/core/ecs/systems/result/level_analytic_payload.h"

#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>

namespace game {

struct LevelConfiguration;

/// Builds the game's own analytics events and hands them to the analytics manager. One instance for the run.
class GameAnalyticService final : public IStartLevelAnalytics {
public:
    static constexpr std::string_view EVENT_LEVEL_ANALYTIC = "level_analytic";
    static constexpr std::string_view START_LEVEL_ANALYTIC = "start_level";
    static constexpr std::string_view SHOW_MENU = "show_menu";
    static constexpr std::string_view TUTORIAL_COMPLETED = "Tutorial_Completed";

    explicit GameAnalyticService(std::shared_ptr<IAnalyticsManager> analyticsManager);

    /// "level_analytic" to product analytics; after a win of level 5, 10, 15 or 20 also "Complete_level_<n>"
    /// to attribution, product and secondary analytics.
    void SendLevelAnalytic(const LevelAnalyticPayload& payload);
    /// "start_level" with the level number and its difficulty.
    void SendStartLevelAnalytics(int level, float difficulty);
    void SendStartLevelAnalytics(const StartLevelPayload& payload) override {
        SendStartLevelAnalytics(payload.Level(), payload.Difficulty());
    }
    /// "show_menu" with the menu's numeric value (MainMenu 100, StoreMenu 110, LeaderboardMenu 120).
    void SendShowMenuEvent(int menuType);
    template <class TMenu>
    requires std::is_enum_v<TMenu>
    void SendShowMenuEvent(TMenu menuType) { SendShowMenuEvent(static_cast<int>(menuType)); }
    /// "Tutorial_Completed" with the level and the tutorial's name.
    void SendTutorialAnalytic(const LevelConfiguration& levelConfigurationValue, std::string_view tutorialName);
    template <class TTutorialData>
    requires requires(const TTutorialData& t) {
        { t.TutorialName() } -> std::convertible_to<std::string_view>;
    }
    void SendTutorialAnalytic(const LevelConfiguration& levelConfigurationValue, const TTutorialData& tutorialData) {
        SendTutorialAnalytic(levelConfigurationValue, std::string_view(tutorialData.TutorialName()));
    }

private:
    std::shared_ptr<IAnalyticsManager> _analyticsManager;
};

} // namespace game
