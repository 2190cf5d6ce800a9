/*
 * Builds the common look of the titled cards. AddCard sizes and hides the panel and puts the
 * headings on an inner card; the caller passes that card to AddRow once per entry. Rows are placed
 * by their index alone, so the caller has to number them without repeats.
 */
#include "game/meta/main_menu_card.h"

#include "engine/ui/widgets.h"
#include "game/core/ui/popups/popup_layout.h"

namespace game::main_menu_card {

namespace {

using engine::ui::Anchor;
using engine::ui::Layout;

constexpr engine::Vector2 kCardSize{900.0f, 1060.0f};
// Row tops follow from 230 + 150 * index: 230, 380, 530 and so on. Rows are 130 high, which leaves
// a gap of 20; index 4 starts at 830 and ends at 960 of the card's 1060.
constexpr float kRowTop = 230.0f;
constexpr float kRowStep = 150.0f;
constexpr engine::Vector2 kRowSize{800.0f, 130.0f};

} // namespace

engine::ui::UiNode& AddCard(MainMenuBaseController& panel, const PopupKit& kit, const std::string& title,
                            const std::string& subtitle) {
    panel.setLayout(Layout::at(Anchor::Center, {0.0f, 20.0f}, kCardSize));
    // The base controller's shown flag starts false, so hiding the node here makes the two agree
    // until a listed menu calls Show.
    panel.setVisible(false); // opened by the navigation bar
    auto& card = popup_layout::AddPanel(panel, kCardSize);
    popup_layout::AddText(card, kit, "Title", Layout::at(Anchor::Top, {0.0f, 50.0f}, {800.0f, 100.0f}), title, 72.0f,
                          popup_layout::kTitleColor, true);
    popup_layout::AddText(card, kit, "Subtitle", Layout::at(Anchor::Top, {0.0f, 150.0f}, {800.0f, 60.0f}), subtitle,
                          40.0f, popup_layout::kGrey);
    return card;
}

void AddRow(engine::ui::UiNode& card, const PopupKit& kit, int index, const std::string& icon, const std::string& label,
            const std::string& value) {
    auto& row = card.emplaceChild<engine::ui::Image>("Row", engine::Color{0, 0, 0, 18});
    row.setLayout(Layout::at(Anchor::Top, {0.0f, kRowTop + kRowStep * static_cast<float>(index)}, kRowSize));
    row.setCornerRadius(30.0f);
    // The label starts at 40 in a row without an icon. An icon covers 24 to 120 from the left, so
    // the label then moves to 150.
    float textLeft = 40.0f;
    if (!icon.empty()) {
        popup_layout::AddIcon(row, kit, "Icon", icon, Layout::at(Anchor::Left, {24.0f, 0.0f}, {96.0f, 96.0f}));
        textLeft = 150.0f;
    }
    auto& name = popup_layout::AddText(row, kit, "Label", Layout::stretch(textLeft, 0.0f, 260.0f, 0.0f), label, 46.0f,
                                       popup_layout::kTextColor);
    name.setAlignment(engine::render::TextAlign::Left);
    auto& amount = popup_layout::AddText(row, kit, "Value", Layout::at(Anchor::Right, {-40.0f, 0.0f}, {240.0f, 80.0f}),
                                         value, 48.0f, popup_layout::kTitleColor, true);
    amount.setAlignment(engine::render::TextAlign::Right);
}

} // namespace game::main_menu_card
