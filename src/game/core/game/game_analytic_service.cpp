/*
 * Maps level results, level starts, menu openings and tutorial completions to named events with a
 * property list, and passes each straight to the shared analytics manager. Nothing is stored or
 * batched between calls, so the calls can come in any order. The network mask chosen in each
 * method decides who receives the event.
 */
#include "game/core/game/game_analytic_service.h"

#include "game/core/configuration/level_configuration.h"

#include <stdexcept>
#include <string>

namespace game {
namespace {

// Flags joined into one mask, so a single SendEvent call addresses all three networks. Tutorial
// completions use it as well as the level milestones.
constexpr AnalyticsNetwork MilestoneNetworks =
    AnalyticsNetwork::Attribution | AnalyticsNetwork::ProductAnalytics | AnalyticsNetwork::SecondaryAnalytics;

constexpr bool isMilestoneLevel(int level) noexcept {
    return level == 5 || level == 10 || level == 15 || level == 20;
}

} // namespace

GameAnalyticService::GameAnalyticService(std::shared_ptr<IAnalyticsManager> analyticsManager)
    : _analyticsManager(std::move(analyticsManager)) {
    // Refused here because the send methods use the pointer without checking it.
    if (!_analyticsManager)
        throw std::invalid_argument("GameAnalyticService needs an analytics manager");
}

void GameAnalyticService::SendLevelAnalytic(const LevelAnalyticPayload& payload) {
    const std::string_view name = levelResultTypeName(payload.ResultType());
    // A result type that has no name is sent as its number in text form, so "result_type" is a
    // string in either case.
    const AnalyticsProperties properties{
        {"level", payload.Level()},
        {"gold", payload.Score()},
        {"level_time", payload.LevelTime()},
        {"hp_lost", payload.LevelHP()},
        {"difficulty", payload.Difficulty()},
        {"result_type", name.empty() ? std::to_string(static_cast<int>(payload.ResultType())) : std::string(name)},
        {"black_cats", payload.BlackCats()},
    };
    _analyticsManager->SendEvent(AnalyticsNetwork::ProductAnalytics, EVENT_LEVEL_ANALYTIC, properties);
    // A win of level 10 sends "Complete_level_10" without properties after the general event; a
    // loss on level 10 or a win of level 11 sends the general event alone.
    if (payload.ResultType() == LevelResultType::Win && isMilestoneLevel(payload.Level()))
        _analyticsManager->SendEvent(MilestoneNetworks, "Complete_level_" + std::to_string(payload.Level()), {});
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
