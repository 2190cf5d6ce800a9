#pragma once
// How a popup's card is laid out, checked on the rectangles of its last layout pass: the panel's shown rows lie
// inside it, one under the other, with no hole between them and none left above the first or below the last.
#include "engine/render/rect.h"
#include "engine/ui/ui_node.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace game_test {

/// The widest room a card leaves between two rows, or between a row and the panel's edge (canvas units).
inline constexpr float kMaxCardGap = 80.0f;

/// What is wrong with the card of `popup` (nothing when it is right): `unit` is the canvas's scale factor,
/// `screen` the window. Rows are the panel's shown children with a height.
inline std::vector<std::string> CardProblems(const engine::ui::UiNode& popup, float unit,
                                             const engine::render::Rect& screen) {
    std::vector<std::string> problems;
    const engine::ui::UiNode* panel = popup.find("Panel");
    if (!panel)
        return {"no panel"};
    const engine::render::Rect box = panel->rect();
    const auto describe = [](const engine::render::Rect& r) {
        std::ostringstream out;
        out << r.x << "," << r.y << " " << r.w << "x" << r.h;
        return out.str();
    };
    constexpr float kSlack = 1.0f; // pixels of rounding
    if (box.x < screen.x - kSlack || box.y < screen.y - kSlack || box.right() > screen.right() + kSlack ||
        box.bottom() > screen.bottom() + kSlack)
        problems.push_back("the panel " + describe(box) + " leaves the window " + describe(screen));
    std::vector<std::pair<std::string, engine::render::Rect>> rows;
    for (const auto& child : panel->children())
        if (child->visible() && child->rect().h > 0.0f)
            rows.emplace_back(child->name(), child->rect());
    if (rows.empty())
        return {"the panel shows no row"};
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
    const float maxGap = kMaxCardGap * unit + kSlack;
    float above = box.y;
    std::string previous = "the panel's top";
    for (const auto& [name, r] : rows) {
        if (r.x < box.x - kSlack || r.right() > box.right() + kSlack || r.bottom() > box.bottom() + kSlack)
            problems.push_back(name + " " + describe(r) + " sticks out of the panel " + describe(box));
        if (r.y < above - kSlack)
            problems.push_back(name + " overlaps " + previous);
        if (r.y - above > maxGap)
            problems.push_back("a hole of " + std::to_string((r.y - above) / unit) + " units between " + previous +
                               " and " + name);
        above = std::max(above, r.bottom());
        previous = name;
    }
    if (box.bottom() - above > maxGap)
        problems.push_back("a hole of " + std::to_string((box.bottom() - above) / unit) + " units below " + previous);
    return problems;
}

} // namespace game_test
