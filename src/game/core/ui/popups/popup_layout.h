#pragma once
// Building blocks of the in-level popups' layouts (reference resolution 1080 x 1920): the dimmed backdrop, the
// card with its panel, rows stacked to what they hold, texts, icons and buttons, plus the text helpers the popups
// share.
#include "engine/math/vector.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"

#include <string>
#include <vector>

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

/// The smallest body text of a popup (canvas units): still readable on the smallest window.
inline constexpr float kBodyTextSize = 54.0f;
/// Room between the panel's edge and its first and last rows.
inline constexpr float kPanelPaddingTop = 48.0f;
inline constexpr float kPanelPaddingBottom = 60.0f;
/// Room kept between a card and the screen's edges when the card has to shrink to fit.
inline constexpr float kScreenMargin = 24.0f;

/// One row of a card: a node anchored to the top of its parent, `gap` below the row shown before it.
struct Row {
    engine::ui::UiNode* node = nullptr;
    float gap = 0.0f;
    /// Takes its room while hidden, for a button that appears later: the card does not grow when it does.
    bool keepsRoom = false;
};

/// Puts the rows one under the other from `top`, each keeping its horizontal place and size; a hidden row (unless
/// it keeps its room) or one without height takes no room and no gap. Returns the bottom of the last row placed
/// (`top` when none was).
float StackRows(const std::vector<Row>& rows, float top = 0.0f);
/// Stacks `rows` inside `container`, which becomes as tall as they are (0 when none is shown).
void StackInto(engine::ui::UiNode& container, const std::vector<Row>& rows);

/// A popup's card: fills the popup and holds the panel in its middle. The panel is as tall as its rows; a screen
/// too small for it shrinks the whole card.
class PopupCard final : public engine::ui::UiNode {
public:
    explicit PopupCard(float width);

    [[nodiscard]] engine::ui::Image& Panel() const { return *m_panel; }
    /// The panel's rows (its children, top to bottom), stacked at once.
    void SetRows(std::vector<Row> rows);
    /// Stacks the rows again inside the panel's padding, as they are shown now, and makes the panel as tall as
    /// they are.
    void Arrange();
    /// Shrinks the card just enough to fit a screen of `screenUnits` (canvas units) with kScreenMargin around
    /// it; full size when it fits.
    void FitInto(engine::Vector2 screenUnits);

private:
    engine::ui::Image* m_panel;
    std::vector<Row> m_rows;
};

/// A full-screen dim layer that keeps touches away from the game behind the popup.
engine::ui::Image& AddBackdrop(engine::ui::UiNode& popup);
/// A rounded panel of `size` in the middle of `parent`.
engine::ui::Image& AddPanel(engine::ui::UiNode& parent, engine::Vector2 size);
/// A card of `width` in the middle of `popup`; lay its panel's rows out with Arrange.
PopupCard& AddCard(engine::ui::UiNode& popup, float width);
/// Every card of the popups under `popupsRoot` fitted into a screen of `screenUnits`.
void FitCards(engine::ui::UiNode& popupsRoot, engine::Vector2 screenUnits);
/// A line of text; `title` picks the title font.
engine::ui::Text& AddText(engine::ui::UiNode& parent, const PopupKit& kit, std::string name,
                          const engine::ui::Layout& layout, std::string text, float fontSize,
                          engine::Color color = kTextColor, bool title = false);
/// A sprite (by file stem) fitted into `layout`; a plain `fallback`-coloured square without sprites.
engine::ui::Image& AddIcon(engine::ui::UiNode& parent, const PopupKit& kit, std::string name, const std::string& sprite,
                           const engine::ui::Layout& layout, engine::Color fallback = kOrange);
/// An animated button with a rounded face of `color`, a caption, an optional icon at its left and an optional
/// badge at its right (the "video" badge marks an offer that plays a video first). `layout` must be anchored
/// (fixed size): the face is the node that shrinks while pressed.
Button& AddButton(engine::ui::UiNode& parent, const PopupKit& kit, std::string name, const engine::ui::Layout& layout,
                  engine::Color color, std::string caption, const std::string& icon = {},
                  const std::string& badge = {});
/// The sprite that marks an offer which plays a video first.
inline constexpr const char* kVideoBadge = "video";

/// The first text on `node` or below it (depth first), or null.
engine::ui::Text* FindFirstText(engine::ui::UiNode& node);
/// Writes `text` into the first text on `node` or below it; nothing when there is none.
void SetFirstText(engine::ui::UiNode& node, std::string text);
/// Seconds with at most two decimals and no trailing zeros: 12.5 -> "12.5", 12 -> "12", 3.14159 -> "3.14".
std::string FormatSeconds(float seconds);

} // namespace popup_layout
} // namespace game
