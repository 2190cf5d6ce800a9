#include "game/core/ecs/systems/view/view_update_system.h"

#include "game/core/elements/base_element_view.h"

namespace game {

using L = ElementComponentsLookup;

ViewUpdateSystem::ViewUpdateSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _elements(*contextHandler.Value()->Contexts().element),
      _viewGroup(_elements.getGroup(ElementMatcher::AllOf({L::Position, L::View}).noneOf({L::Wall}))) {}

void ViewUpdateSystem::execute() {
    // Read straight from the stores by the members' slots: nothing here changes a component.
    const PositionComponent* positions = _elements.store<PositionComponent>(L::Position).data();
    const ViewComponent* views = _elements.store<ViewComponent>(L::View).data();
    const RotationAngleComponent* angles = _elements.store<RotationAngleComponent>(L::RotationAngle).data();
    const auto& members = _viewGroup.rawMembers();
    const auto& slots = _viewGroup.slots();
    // Most views share one parent. Its space is taken once for a run of them: moving or turning a child never
    // moves its parent, so the space stays good until the next view has another parent.
    const engine::core::Node* spaceOwner = nullptr;
    const engine::core::Node::ChildSpace* space = nullptr;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::uint32_t slot = slots[i];
        BaseElementView* view = views[slot].Value;
        if (view == nullptr)
            continue;
        const engine::core::Node* parent = view->parent();
        if (parent != nullptr && parent != spaceOwner) {
            space = &parent->childSpace();
            spaceOwner = parent;
        }
        const engine::Vector3 target = positions[slot].Value;
        view->position = parent != nullptr ? space->toLocal(target) : target;
        if (members[i]->hasComponent(L::RotationAngle)) {
            // The angle is the view's facing in the world: take out whatever turn its parents add.
            const float parentTurn = parent != nullptr ? space->rotationY : 0.0f;
            view->rotationY = angles[slot].Value - parentTurn;
        }
    }
}

} // namespace game
