/*
 * Builds the records card once, from the figures the stat service returns during construction. No
 * reference or subscription is kept, so the rows stay as built; showing and hiding is left to the
 * base class.
 */
#include "game/meta/main_menu_leaderboard_controller.h"

#include "game/core/game/game_stat_service.h"
#include "game/meta/main_menu_card.h"

#include <cmath>
#include <string>

namespace game {

namespace {

// Drops seconds and does not turn hours into days. For 7384.9 the total is 7384: 7384 / 3600 is 2,
// and 7384 / 60 is 123, which leaves 3 after % 60, so the text is 2h 3m.
std::string playTime(float seconds) {
    // Casting NaN or infinity to an integer is undefined, so these count as 0, as negative times
    // do.
    const long long total = std::isfinite(seconds) && seconds > 0.0f ? static_cast<long long>(seconds) : 0;
    return std::to_string(total / 3600) + "h " + std::to_string(total / 60 % 60) + "m";
}

} // namespace

MainMenuLeaderboardController::MainMenuLeaderboardController(const PopupKit& kit,
                                                             std::vector<MenuType> availableMenuTypes,
                                                             const GameStatService& gameStatService)
    : MainMenuBaseController("Leaderboard", std::move(availableMenuTypes)) {
    auto& card = main_menu_card::AddCard(*this, kit, "RECORDS", "Your best so far");
    main_menu_card::AddRow(card, kit, 0, "star", "Levels completed", std::to_string(gameStatService.CompletedLevel()));
    main_menu_card::AddRow(card, kit, 1, "coin", "Gold", std::to_string(gameStatService.GoldAmount()));
    main_menu_card::AddRow(card, kit, 2, "black_cat", "Black cats caught", std::to_string(gameStatService.BlackCatCount()));
    main_menu_card::AddRow(card, kit, 3, "heart", "Health lost", std::to_string(gameStatService.TotalHPLose()));
    main_menu_card::AddRow(card, kit, 4, "time", "Time played", playTime(gameStatService.TotalTime()));
}

} // namespace game
