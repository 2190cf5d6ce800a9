#include "game/core/ui/popups/popup_layout.h"

#include "game/core/ui/buttons/button.h"
#include "game/core/ui/popups/popup_kit.h"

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

engine::ui::Image& AddPanel(engine::ui::UiNode& parent, engine::Vector2 size) {
    auto& panel = parent.emplaceChild<engine::ui::Image>("Panel", kPanelColor);
    panel.setLayout(Layout::at(Anchor::Center, {}, size));
    panel.setCornerRadius(48.0f);
    panel.setBlocksPointer(true);
    return panel;
}

engine::ui::Text& AddText(engine::ui::UiNode& parent, const PopupKit& kit, std::string name, const Layout& layout,
                          std::string text, float fontSize, engine::Color color, bool title) {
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
        icon.setCornerRadius(layout.size.x * 0.5f);
    }
    return icon;
}

Button& AddButton(engine::ui::UiNode& parent, const PopupKit& kit, std::string name, const Layout& layout,
                  engine::Color color, std::string caption, const std::string& icon) {
    auto& button = parent.emplaceChild<Button>(std::move(name), kit.tweens, kit.buttonSettings);
    button.setLayout(layout);
    button.SetSoundService(kit.sound);
    auto& face = button.emplaceChild<engine::ui::Image>("Face", color);
    face.setLayout(Layout::at(Anchor::Center, {}, layout.size));
    face.setCornerRadius(layout.size.y * 0.3f);
    float captionLeft = 0.0f;
    if (!icon.empty()) {
        const float side = layout.size.y * 0.7f;
        AddIcon(face, kit, "Icon", icon, Layout::at(Anchor::Left, {layout.size.y * 0.2f, 0.0f}, {side, side}));
        captionLeft = side;
    }
    AddText(face, kit, "Caption", Layout::stretch(captionLeft, 0.0f, 0.0f, 0.0f), std::move(caption),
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
    std::snprintf(buffer, sizeof buffer, "%.2f", std::round(static_cast<double>(seconds) * 100.0) / 100.0);
    std::string text = buffer;
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    return text;
}

} // namespace game::popup_layout
