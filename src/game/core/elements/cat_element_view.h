#pragma once
// A cat (the black pirate cat too): a pet view with nothing of its own.
#include "game/core/elements/pet_element_view.h"

namespace game {

/// A cat (the black pirate cat too).
class CatElementView final : public PetElementView {
public:
    using PetElementView::PetElementView;
};

} // namespace game
