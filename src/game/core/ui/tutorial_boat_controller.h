#pragma once
// The sample animals of the rule hint: when it is switched on it shows one figure per icon of the rule strip, in
// order; a rule animal without a figure hides it.
#include "engine/render/texture.h"
#include "game/components/enums.h"
#include "game/core/ui/activatable_node.h"
#include "game/core/ui/ui_resources.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

class TutorialBoatController final : public ActivatableNode {
public:
    static constexpr engine::Vector2 kSize{480.0f, 110.0f};
    static constexpr float kFigureSize = 80.0f;

    /// Starts inactive. Figures default to the animals' sprites ("cat", "black_cat", "dog", ...).
    explicit TutorialBoatController(const UiResources& resources = {});

    /// The figure of `type`; an empty name removes it.
    void SetElementView(ElementType type, std::string sprite);
    /// Figures shown now, as element types in order.
    [[nodiscard]] const std::vector<ElementType>& Elements() const { return _elements; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void onDraw(engine::render::Renderer& renderer, float alpha, float scale) override;

private:
    [[nodiscard]] const std::string* figureOf(ElementType type) const;

    UiResources m_resources;
    std::vector<std::pair<ElementType, std::string>> _elementViews;
    std::vector<ElementType> _elements;
    std::vector<engine::render::Sprite> m_sprites;
};

} // namespace game
