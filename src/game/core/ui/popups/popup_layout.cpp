/*
 * Creates the nodes popups are made of and keeps their vertical layout in step with what is
 * visible. The Add helpers place each new node under the given parent and return a reference for
 * further setup. StackRows does the stacking for both StackInto and PopupCard, whose panel takes
 * its height from the result. Fitting to the screen is a separate step that scales the card and
 * leaves the row positions alone, so it should follow any change of height.
 */
#include "game/core/ui/popups/popup_layout.h"

#include "game/core/ui/buttons/button.h"
#include "game/core/ui/popups/popup_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game::popup_layout {

using engine::ui::Anchor;
using engine::ui::Layout;

engine::ui::Image& AddBackdrop(engine::ui::UiNode& popup) {
    auto& backdrop = popup.emplaceChild<engine::ui::Image>("Backdrop", engine::Color{0, 0, 0, 170});
    backdrop.setLayout(Layout::stretch());
    backdrop.setBlocksPointer(true);
    return backdrop;
}

// Only the vertical offset is changed, so each node needs a fixed height in its layout and must
// not be null. From top 48, a row of 100, a hidden row and a row of 130 with gap 30 give offsets
// 48 and 178 and a result of 308.
float StackRows(const std::vector<Row>& rows, float top) {
    float bottom = top;
    bool first = true;
    for (const Row& row : rows) {
        Layout layout = row.node->layout();
        if ((!row.node->visible() && !row.keepsRoom) || layout.size.y <= 0.0f)
            continue;
        // The first row placed ignores its gap, even when hidden rows stand before it in the list.
        layout.offset.y = bottom + (first ? 0.0f : row.gap);
        if (layout != row.node->layout())
            row.node->setLayout(layout);
        bottom = layout.offset.y + layout.size.y;
        first = false;
    }
    return bottom;
}

// Size inner containers before the card that holds them. One that ends up with no height is then
// skipped by the card, together with its gap.
void StackInto(engine::ui::UiNode& container, const std::vector<Row>& rows) {
    Layout layout = container.layout();
    layout.size.y = StackRows(rows);
    if (layout != container.layout())
        container.setLayout(layout);
}

engine::ui::Image& AddPanel(engine::ui::UiNode& parent, engine::Vector2 size) {
    auto& panel = parent.emplaceChild<engine::ui::Image>("Panel", kPanelColor);
    panel.setLayout(Layout::at(Anchor::Center, {}, size));
    panel.setCornerRadius(48.0f);
    panel.setBlocksPointer(true);
    return panel;
}

PopupCard::PopupCard(float width) : UiNode("Card") {
    setLayout(Layout::stretch());
    // With no rows yet the panel is just its padding, 48 + 60 = 108.
    m_panel = &AddPanel(*this, {width, kPanelPaddingTop + kPanelPaddingBottom});
}

void PopupCard::SetRows(std::vector<Row> rows) {
    // The rows hold plain pointers, so a node taken out of the panel has to leave this list before
    // the next Arrange.
    m_rows = std::move(rows);
    Arrange();
}

void PopupCard::Arrange() {
    Layout layout = m_panel->layout();
    layout.size.y = StackRows(m_rows, kPanelPaddingTop) + kPanelPaddingBottom;
    if (layout != m_panel->layout())
        m_panel->setLayout(layout);
}

void PopupCard::FitInto(engine::Vector2 screenUnits) {
    const engine::Vector2 size = m_panel->layout().size;
    // A 920-wide panel on a screen 720 wide gives (720 - 48) / 920, about 0.73. The smallest of
    // the three values wins, and the 1 keeps a card from growing on a large screen.
    const float k = std::min(
        {1.0f, (screenUnits.x - 2.0f * kScreenMargin) / size.x, (screenUnits.y - 2.0f * kScreenMargin) / size.y});
    // A screen smaller than its margins would give a zero or negative scale; the floor keeps it
    // positive.
    const float fit = std::max(k, 0.05f);
    if (scale() != engine::Vector2{fit, fit})
        setScale({fit, fit});
}

PopupCard& AddCard(engine::ui::UiNode& popup, float width) {
    return popup.emplaceChild<PopupCard>(width);
}

void FitCards(engine::ui::UiNode& popupsRoot, engine::Vector2 screenUnits) {
    // Looks only at direct children of each popup, which is where AddCard puts the card.
    for (const auto& popup : popupsRoot.children())
        for (const auto& child : popup->children())
            if (auto* card = dynamic_cast<PopupCard*>(child.get()))
                card->FitInto(screenUnits);
}

engine::ui::Text& AddText(engine::ui::UiNode& parent, const PopupKit& kit, std::string name, const Layout& layout,
                          std::string text, float fontSize, engine::Color color, bool title) {
    // A title falls back to the body font when the kit has no title font.
    auto& label = parent.emplaceChild<engine::ui::Text>(
        std::move(name), title && kit.titleFont ? kit.titleFont : kit.font, std::move(text));
    label.setLayout(layout);
    label.setFontSize(fontSize);
    label.setColor(color);
    return label;
}

engine::ui::Image& AddIcon(engine::ui::UiNode& parent, const PopupKit& kit, std::string name, const std::string& sprite,
                           const Layout& layout, engine::Color fallback) {
    engine::render::Sprite image = kit.Sprite(sprite);
    auto& icon = parent.emplaceChild<engine::ui::Image>(std::move(name), image.valid() ? engine::Color{} : fallback);
    icon.setLayout(layout);
    icon.setPreserveAspect(true);
    if (image.valid()) {
        icon.setSprite(std::move(image));
    } else {
        // Half the width as radius turns a square fallback into a disc: 200 units wide gives 100.
        icon.setCornerRadius(layout.size.x * 0.5f);
    }
    return icon;
}

Button& AddButton(engine::ui::UiNode& parent, const PopupKit& kit, std::string name, const Layout& layout,
                  engine::Color color, std::string caption, const std::string& icon, const std::string& badge) {
    auto& button = parent.emplaceChild<Button>(std::move(name), kit.tweens, kit.buttonSettings);
    button.setLayout(layout);
    button.SetSoundService(kit.sound);
    auto& face = button.emplaceChild<engine::ui::Image>("Face", color);
    face.setLayout(Layout::at(Anchor::Center, {}, layout.size));
    face.setCornerRadius(layout.size.y * 0.3f);
    // Sizes inside the button follow its height: at 130 the picture side is 91, the edge 26, the
    // corner radius 39 and the caption 54.6.
    const float side = layout.size.y * 0.7f;
    const float edge = layout.size.y * 0.2f;
    float captionLeft = 0.0f;
    float captionRight = 0.0f;
    if (!icon.empty()) {
        AddIcon(face, kit, "Icon", icon, Layout::at(Anchor::Left, {edge, 0.0f}, {side, side}));
        captionLeft = side;
    }
    if (!badge.empty()) {
        AddIcon(face, kit, "Badge", badge, Layout::at(Anchor::Right, {-edge, 0.0f}, {side, side}), kBlue);
        captionRight = side;
    }
    // The caption gives up one picture side only where an icon or badge exists, so without them it
    // spans the whole face. It is the only text added here, which is how SetFirstText can reach it
    // later.
    AddText(face, kit, "Caption", Layout::stretch(captionLeft, 0.0f, captionRight, 0.0f), std::move(caption),
            layout.size.y * 0.42f, engine::Color{255, 255, 255, 255}, true);
    button.SetScaleOnClick(true, &face);
    return button;
}

engine::ui::Text* FindFirstText(engine::ui::UiNode& node) {
    if (auto* text = dynamic_cast<engine::ui::Text*>(&node))
        return text;
    for (const auto& child : node.children())
        if (auto* text = FindFirstText(*child))
            return text;
    return nullptr;
}

void SetFirstText(engine::ui::UiNode& node, std::string text) {
    if (auto* label = FindFirstText(node))
        label->setText(std::move(text));
}

std::string FormatSeconds(float seconds) {
    char buffer[64];
    // Rounding happens in double before printing. Even the largest float, 39 digits before the
    // point, fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.2f", std::round(static_cast<double>(seconds) * 100.0) / 100.0);
    std::string text = buffer;
    // Zeros are cut only when there is a decimal point, and the loop stops at it: "10.00" becomes
    // "10." and then "10", not "1".
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // A tiny negative value such as -0.001 prints as "-0.00" and is trimmed to "-0", so the sign
    // is dropped here.
    if (text == "-0")
        text = "0";
    return text;
}

} // namespace game::popup_layout
