#pragma once
// The view of a booster pick-up floating on the water.
#include "game/core/elements/base_element_view.h"
#include "game/core/elements/element_visual.h"

#include <string>

namespace game {

/// A booster on the water: a visual part and nothing else of its own.
class BoosterViewController final : public BaseElementView {
public:
    BoosterViewController(std::string name, engine::tasks::Scheduler* scheduler, std::string sprite = {},
                          engine::Vector2 spriteSize = {1.0f, 1.0f})
        : BaseElementView(std::move(name), scheduler) {
        SetVisual(&emplaceChild<ElementVisual>(std::move(sprite), spriteSize));
    }
};

} // namespace game
