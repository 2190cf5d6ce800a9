#pragma once
// Building blocks of the in-level popups' layouts (reference resolution 1080 x 1920): the dimmed backdrop, the
// panel, texts, icons and buttons, plus the text helpers the popups share.
#include "engine/math/vector.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"

#include <string>

namespace game {

class Button;
struct PopupKit;

namespace popup_layout {

inline constexpr engine::Color kPanelColor{250, 244, 228, 255};
inline constexpr engine::Color kTitleColor{52, 73, 94, 255};
inline constexpr engine::Color kTextColor{70, 70, 80, 255};
inline constexpr engine::Color kGreen{76, 175, 80, 255};
inline constexpr engine::Color kBlue{33, 150, 243, 255};
inline constexpr engine::Color kOrange{255, 152, 0, 255};
inline constexpr engine::Color kRed{229, 57, 53, 255};
inline constexpr engine::Color kGrey{144, 144, 156, 255};

/// A full-screen dim layer that keeps touches away from the game behind the popup.
engine::ui::Image& AddBackdrop(engine::ui::UiNode& popup);
/// A rounded panel of `size` in the middle of `parent`.
engine::ui::Image& AddPanel(engine::ui::UiNode& parent, engine::Vector2 size);
/// A line of text; `title` picks the title font.
engine::ui::Text& AddText(engine::ui::UiNode& parent, const PopupKit& kit, std::string name,
                          const engine::ui::Layout& layout, std::string text, float fontSize,
                          engine::Color color = kTextColor, bool title = false);
/// A sprite (by file stem) fitted into `layout`; a plain `fallback`-coloured square without sprites.
engine::ui::Image& AddIcon(engine::ui::UiNode& parent, const PopupKit& kit, std::string name, const std::string& sprite,
                           const engine::ui::Layout& layout, engine::Color fallback = kOrange);
/// An animated button with a rounded face of `color`, a caption and an optional icon at its left. `layout` must
/// be anchored (fixed size): the face is the node that shrinks while pressed.
Button& AddButton(engine::ui::UiNode& parent, const PopupKit& kit, std::string name, const engine::ui::Layout& layout,
                  engine::Color color, std::string caption, const std::string& icon = {});

/// The first text on `node` or below it (depth first), or null.
engine::ui::Text* FindFirstText(engine::ui::UiNode& node);
/// Writes `text` into the first text on `node` or below it; nothing when there is none.
void SetFirstText(engine::ui::UiNode& node, std::string text);
/// Seconds with at most two decimals and no trailing zeros: 12.5 -> "12.5", 12 -> "12", 3.14159 -> "3.14".
std::string FormatSeconds(float seconds);

} // namespace popup_layout
} // namespace game
