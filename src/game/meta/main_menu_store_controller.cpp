/*
 * Fills the store card once, at construction, with one row per booster, and turns the type names
 * into readable labels. The rows only display; no purchase action is attached to them here.
 */
#include "game/meta/main_menu_store_controller.h"

#include "game/core/boosters/booster_data.h"
#include "game/meta/main_menu_card.h"

#include <cctype>
#include <string>

namespace game {

namespace {

/// "TIME_DELATION" -> "Time delation".
std::string displayName(std::string_view enumName) {
    std::string name(enumName);
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The character functions are undefined for negative values other than EOF, which a plain
        // char can hold.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // Only index 0 is raised to upper case, so words after an underscore start small.
        name[i] = name[i] == '_' ? ' ' : static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return name;
}

} // namespace

MainMenuStoreController::MainMenuStoreController(const PopupKit& kit, std::vector<MenuType> availableMenuTypes,
                                                 const BoosterContainer& boosters)
    : MainMenuBaseController("Store", std::move(availableMenuTypes)) {
    auto& card = main_menu_card::AddCard(*this, kit, "STORE", "Boosters and their price in gold");
    // Counted separately from the type, so the rows follow each other without gaps whatever the
    // type values are.
    int index = 0;
    for (const auto& [type, data] : boosters.Boosters())
        main_menu_card::AddRow(card, kit, index++, data->icon, displayName(toString(type)), std::to_string(data->cost));
}

} // namespace game
