#include "game/core/ecs/systems/boosters/activate_booster_system.h"

#include "game/core/elements/base_element_view.h"

namespace game {

ActivateBoosterSystem::ActivateBoosterSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(
          contextHandler.Value()->Contexts().element->createCollector({ElementMatcher::ActivateBooster().added()})) {}

void ActivateBoosterSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    for (ElementEntity* booster : entities) {
        if (!booster->isEnabled())
            continue;
        BaseElementView* view = booster->hasView() ? booster->view().Value : nullptr;
        if (view == nullptr) {
            booster->isDispose(true);
            continue;
        }
        // The action may run after the booster is gone; entities keep their address, and the creation index tells
        // a reused entity apart from this one.
        view->PlayPositiveAnimation([booster, creationIndex = booster->creationIndex()] {
            if (booster->isEnabled() && booster->creationIndex() == creationIndex)
                booster->isDispose(true);
        });
    }
}

} // namespace game
