/*
 * Draws a boat carrying one animal for each icon of the rule strip. Enabling takes a snapshot of
 * RuleController::UIElements and looks up a sprite for each, disabling drops the snapshot, and
 * onDraw reads only that snapshot. Changes to the strip or to the figure table therefore show
 * after the next enabling.
 */
#include "game/core/ui/tutorial_boat_controller.h"

#include "engine/render/renderer.h"
#include "game/core/elements/rule_ui_element_view.h"
#include "game/ui/rule_controller.h"

#include <algorithm>

namespace game {

namespace {

constexpr engine::Color kBoatColor{130, 82, 45, 230};
constexpr engine::Color kFigureFallback{255, 255, 255, 220};

} // namespace

TutorialBoatController::TutorialBoatController(const UiResources& resources)
    : ActivatableNode("TutorialBoatController", false), m_resources(resources) {
    setLayout(engine::ui::Layout::at(engine::ui::Anchor::Center, {0.0f, -20.0f}, kSize));
    _elementViews = {
        {ElementType::Cat, "cat"},         {ElementType::Cat_PIRATE, "black_cat"}, {ElementType::Dog, "dog"},
        {ElementType::Hamster, "hamster"}, {ElementType::Raccoon, "raccoon"},      {ElementType::Piggy, "piggy"},
        {ElementType::Panda, "panda"},     {ElementType::Parrot, "parrot"},
    };
}

// Erasing before adding keeps at most one entry per type. With an empty name the type is left
// without a figure, and a rule that contains it then hides the whole boat.
void TutorialBoatController::SetElementView(ElementType type, std::string sprite) {
    std::erase_if(_elementViews, [type](const auto& entry) { return entry.first == type; });
    if (!sprite.empty())
        _elementViews.emplace_back(type, std::move(sprite));
}

const std::string* TutorialBoatController::figureOf(ElementType type) const {
    const auto it =
        std::find_if(_elementViews.begin(), _elementViews.end(), [type](const auto& e) { return e.first == type; });
    // The pointer refers into _elementViews and holds only until SetElementView next changes that
    // vector.
    return it == _elementViews.end() ? nullptr : &it->second;
}

void TutorialBoatController::OnEnable() {
    if (RuleController::UIElements.empty()) {
        SetActive(false);
        return;
    }
    for (const RuleUiElementView* icon : RuleController::UIElements) {
        const std::string* figure = figureOf(icon->ElementType());
        // One missing figure hides everything rather than showing an incomplete rule. Icons before
        // this one are already in the lists, which OnDisable clears.
        if (!figure) {
            SetActive(false);
            return;
        }
        // Both lists grow together, because onDraw uses one index for the two of them.
        _elements.push_back(icon->ElementType());
        m_sprites.push_back(m_resources.Sprite(*figure));
    }
}

void TutorialBoatController::OnDisable() {
    _elements.clear();
    m_sprites.clear();
}

void TutorialBoatController::onDraw(engine::render::Renderer& renderer, float alpha, float scale) {
    if (_elements.empty())
        return;
    const engine::render::Rect& r = rect();
    engine::Color boat = kBoatColor;
    boat.a = static_cast<unsigned char>(static_cast<float>(boat.a) * alpha);
    // Each figure takes 80 units plus a gap of 10, and 30 more are added for the ends. Three
    // figures give 300 units and five give 480, the width of kSize, before scaling.
    const float width = (static_cast<float>(_elements.size()) * (kFigureSize + 10.0f) + 30.0f) * scale;
    renderer.fillRoundedRect(
        engine::render::Rect::centered(r.center() + engine::Vector2{0.0f, 25.0f * scale}, {width, 40.0f * scale}),
        20.0f * scale, boat);
    const float step = (kFigureSize + 10.0f) * scale;
    // Centres the row on the node: three figures at scale 1 have a step of 90 and stand at -90, 0
    // and 90 from the centre.
    const float first = r.center().x - step * (static_cast<float>(_elements.size()) - 1.0f) * 0.5f;
    engine::Color tint{};
    tint.a = static_cast<unsigned char>(255.0f * alpha);
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        const engine::Vector2 centre{first + step * static_cast<float>(i), r.center().y};
        const engine::Vector2 size{kFigureSize * scale, kFigureSize * scale};
        // A sprite that is not valid still gets a circle of the same diameter, so the count and
        // order of the rule stay readable.
        if (m_sprites[i].valid())
            renderer.drawSprite(m_sprites[i], centre, size, 0.0f, tint);
        else
            renderer.fillCircle(centre, size.x * 0.5f, kFigureFallback);
    }
}

} // namespace game
