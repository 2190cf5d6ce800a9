#pragma once
// A parrot, which also flies: a pet view with nothing of its own.
#include "game/core/elements/pet_element_view.h"

namespace game {

/// A parrot, which also flies.
class ParrotElementView final : public PetElementView {
public:
    using PetElementView::PetElementView;
};

} // namespace game
