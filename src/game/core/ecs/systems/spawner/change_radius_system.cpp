#include "game/core/ecs/systems/spawner/change_radius_system.h"

#include "game/core/elements/base_element_view.h"

namespace game {

using L = ElementComponentsLookup;

ChangeRadiusSystem::ChangeRadiusSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().element->createCollector(
          {ElementMatcher::AllOf({L::FloatSize, L::View}).added()})) {}

bool ChangeRadiusSystem::filter(ElementEntity&) {
    return true;
}

void ChangeRadiusSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    for (ElementEntity* e : entities) {
        // Collected entities may have lost either component since; the view may also be unset.
        if (!e->hasFloatSize() || !e->hasView() || e->view().Value == nullptr)
            continue;
        e->view().Value->ChangeSize(e->floatSize().Value);
    }
}

} // namespace game
