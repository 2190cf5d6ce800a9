#pragma once
// How a view is built: the kind of view and what the renderer draws for it. Configuration names a template by
// key (an element's view, a booster's view, the boat); the ViewTemplateLibrary turns a key into a view.
#include "engine/math/vector.h"
#include "game/core/elements/pet_element_view.h"
#include "game/core/elements/view_kind.h"

#include <array>
#include <cstddef>
#include <string>

namespace game {

/// The recipe of one view.
struct ViewTemplate {
    ViewKind kind = ViewKind::Pet;
    /// Sprite of the visual part.
    std::string sprite;
    /// Extent of the visual part on the water at size 1 (x across, y along Z).
    engine::Vector2 spriteSize{1.0f, 1.0f};
    /// Pets: the clip drawn in each PetState, indexed by its value; empty entries draw `sprite`.
    std::array<std::string, kPetStateCount> stateClips{};
    /// Boat: number of seats, their spacing across the boat (x) and their sprite.
    std::size_t slotCount = 0;
    float slotSpacing = 0.5f;
    std::string slotSprite = "boat_slot";
    /// Boat: the fight and positive effects.
    std::string fightEffect = "boat_fight";
    std::string positiveEffect = "boat_positive";
};

} // namespace game
