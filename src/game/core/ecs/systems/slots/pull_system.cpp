#include "game/core/ecs/systems/slots/pull_system.h"

#include <cmath>

namespace game {

using engine::Vector3;
using EL = ElementComponentsLookup;

PullSystem::PullSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _elements(*contextHandler.Value()->Contexts().element) {
    _pullers = &_elements.getGroup(
        ElementMatcher::AllOf({EL::PullerMarker, EL::RadiusPuller, EL::StrengthPuller, EL::Position}));
    _pullables = &_elements.getGroup(ElementMatcher::AllOf({EL::Pullable, EL::Position}));
}

void PullSystem::execute() {
    if (_pullables->empty()) return;
    const float dt = _step.Seconds(); // 0 while time is frozen: what is inside only settles on the water
    // Positions, radii and strengths are read straight from the stores by the groups' slots; most of the time
    // nothing is close enough to be pulled, and only a pull itself goes through the entity. Replacing Position
    // keeps every entity in both groups, so the members and slots stay as they are.
    auto& positionStore = _elements.store<PositionComponent>(EL::Position);
    const RadiusPullerComponent* radii = _elements.store<RadiusPullerComponent>(EL::RadiusPuller).data();
    const StrengthPullerComponent* strengths = _elements.store<StrengthPullerComponent>(EL::StrengthPuller).data();
    const auto& pullerSlots = _pullers->slots();
    const auto& pullableSlots = _pullables->slots();
    const auto& pullables = _pullables->rawMembers();
    for (const std::uint32_t pullerSlot : pullerSlots) {
        const float radius = radii[pullerSlot].Value;
        if (!(radius > 0.0f)) continue;
        const float strength = strengths[pullerSlot].Value;
        const float radiusSquared = radius * radius;
        for (std::size_t k = 0; k < pullableSlots.size(); ++k) {
            // Read the puller's position afresh: it may itself be pullable and have moved.
            const PositionComponent* positions = positionStore.data();
            const Vector3 p = positions[pullerSlot].Value;
            const Vector3 e = positions[pullableSlots[k]].Value;
            const Vector3 delta = p - e;
            const float distanceSquared = delta.sqrMagnitude();
            if (distanceSquared > radiusSquared) continue; // cheap reject before the square root
            const float distance = std::sqrt(distanceSquared);
            if (!(radius > distance)) continue;
            float ux = 0.0f;
            float uz = 0.0f;
            if (distance > 0.00001f) {
                ux = delta.x / distance;
                uz = delta.z / distance;
            }
            const float pull = strength * (radius - distance) / radius;
            static_cast<ElementEntity*>(pullables[k])
                ->ReplacePosition(Vector3{e.x + pull * ux * dt, 0.0f, e.z + pull * uz * dt});
        }
    }
}

} // namespace game
