#pragma once
// A dog: a pet view with nothing of its own.
#include "game/core/elements/pet_element_view.h"

namespace game {

/// A dog.
class DogElementView final : public PetElementView {
public:
    using PetElementView::PetElementView;
};

} // namespace game
