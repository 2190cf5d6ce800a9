#pragma once
// The titled cards of the main menu's store and leaderboard panels, with one row per entry.
#include "engine/ui/ui_node.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/meta/main_menu_base_controller.h"

#include <string>

namespace game::main_menu_card {

/// Lays `panel` out as a centred card with a title and a subtitle, hidden until the navigation opens it; returns
/// the card the rows go on.
engine::ui::UiNode& AddCard(MainMenuBaseController& panel, const PopupKit& kit, const std::string& title,
                            const std::string& subtitle);
/// Row `index` of the card: an optional icon, a label on the left and a value on the right.
void AddRow(engine::ui::UiNode& card, const PopupKit& kit, int index, const std::string& icon, const std::string& label,
            const std::string& value);

} // namespace game::main_menu_card
