#include "game/core/ecs/systems/view/view_update_system.h"

#include "game/core/elements/base_element_view.h"

namespace game {

ViewUpdateSystem::ViewUpdateSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _viewGroup(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({ElementComponentsLookup::Position, ElementComponentsLookup::View})
              .noneOf({ElementComponentsLookup::Wall}))) {}

void ViewUpdateSystem::execute() {
    for (ElementEntity* entity : _viewGroup) {
        BaseElementView* view = entity->view().Value;
        if (view == nullptr)
            continue;
        view->setWorldPosition(entity->position().Value);
        if (entity->hasRotationAngle()) {
            // The angle is the view's facing in the world: take out whatever turn its parents add.
            const float parentTurn = view->parent() != nullptr ? view->parent()->worldRotationY() : 0.0f;
            view->rotationY = entity->rotationAngle().Value - parentTurn;
        }
    }
}

} // namespace game
