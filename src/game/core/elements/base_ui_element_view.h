#pragma once
// The base of the interface icons of elements (the rule strip's icons).
#include "game/core/elements/base_element_view.h"

#include <string>

namespace game {

/// An element shown in the interface rather than on the water.
class BaseUIElementView : public BaseElementView {
public:
    using BaseElementView::BaseElementView;
};

} // namespace game
