#include "game/core/game/game_analytic_service.h"

#include "game/core/configuration/level_configuration.h"

#include <stdexcept>
#include <string>

namespace game {
namespace {

constexpr AnalyticsNetwork MilestoneNetworks =
    AnalyticsNetwork::Attribution | AnalyticsNetwork::ProductAnalytics | AnalyticsNetwork::SecondaryAnalytics;

std::string resultName(GameAnalyticService::ResultType type) {
    switch (type) {
    case GameAnalyticService::ResultType::Win:
        return "win";
    case GameAnalyticService::ResultType::Lose:
        return "lose";
    case GameAnalyticService::ResultType::Exit:
        return "exit";
    }
    return std::to_string(static_cast<int>(type));
}

constexpr bool isMilestoneLevel(int level) noexcept {
    return level == 5 || level == 10 || level == 15 || level == 20;
}

} // namespace

GameAnalyticService::GameAnalyticService(std::shared_ptr<IAnalyticsManager> analyticsManager)
    : _analyticsManager(std::move(analyticsManager)) {
    if (!_analyticsManager)
        throw std::invalid_argument("GameAnalyticService needs an analytics manager");
}

void GameAnalyticService::SendLevelAnalytic(const LevelEvent& payload) {
    const AnalyticsProperties properties{
        {"level", payload.level},           {"gold", payload.score},
        {"level_time", payload.levelTime},  {"hp_lost", payload.levelHp},
        {"difficulty", payload.difficulty}, {"result_type", resultName(payload.resultType)},
        {"black_cats", payload.blackCats},
    };
    _analyticsManager->SendEvent(AnalyticsNetwork::ProductAnalytics, EVENT_LEVEL_ANALYTIC, properties);
    if (payload.resultType == ResultType::Win && isMilestoneLevel(payload.level))
        _analyticsManager->SendEvent(MilestoneNetworks, "Complete_level_" + std::to_string(payload.level), {});
}

void GameAnalyticService::SendStartLevelAnalytics(int level, float difficulty) {
    _analyticsManager->SendEvent(AnalyticsNetwork::ProductAnalytics, START_LEVEL_ANALYTIC,
                                 {{"level", level}, {"difficulty", difficulty}});
}

void GameAnalyticService::SendShowMenuEvent(int menuType) {
    _analyticsManager->SendEvent(AnalyticsNetwork::ProductAnalytics, SHOW_MENU, {{"menu_type", menuType}});
}

void GameAnalyticService::SendTutorialAnalytic(const LevelConfiguration& levelConfigurationValue,
                                               std::string_view tutorialName) {
    _analyticsManager->SendEvent(
        MilestoneNetworks, TUTORIAL_COMPLETED,
        {{"level", levelConfigurationValue.level}, {"tutorialName", std::string(tutorialName)}});
}

} // namespace game
