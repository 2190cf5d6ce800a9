/*
 * Looks the boat up afresh on each call and copies its current position out once, so the effect
 * does not follow the boat afterwards.
 */
#include "game/core/ui/vfx_position_helper.h"

#include "game/core/ecs/ecs_context_handler.h"

namespace game {

bool VfxPositionHelper::OnEnable(engine::Vector3& effectPosition) const {
    // A handle that is unset or not yet bound counts as no boat.
    if (!_contextHandler || !_contextHandler->isBound())
        return false;
    auto& boats = _contextHandler->Value()->Contexts().element->getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::PlayerMarker, ElementComponentsLookup::Position}));
    const ElementEntity* boat = boats.getSingleEntity();
    if (!boat)
        return false;
    effectPosition = boat->position().Value;
    return true;
}

} // namespace game
