#pragma once
// What the special-behaviour configurers need from the element factory.

namespace game {

class ElementEntity;

/// Creates the behaviour element that belongs to a freshly spawned element (implemented by GameElementFactory).
class IBehaviourCreator {
public:
    virtual ~IBehaviourCreator() = default;
    /// A new behaviour element linked to `element` both ways by SpecialIndex; never null.
    virtual ElementEntity* CreateElementBehaviour(ElementEntity& element) = 0;
};

} // namespace game
