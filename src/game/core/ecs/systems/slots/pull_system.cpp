#include "game/core/ecs/systems/slots/pull_system.h"

#include <cmath>

namespace game {

using engine::Vector3;

PullSystem::PullSystem(LazyResolve<IEcsContextHandler>& contextHandler) {
    auto& element = *contextHandler.Value()->Contexts().element;
    _pullers = &element.getGroup(ElementMatcher::AllOf({ElementComponentsLookup::PullerMarker,
                                                         ElementComponentsLookup::RadiusPuller,
                                                         ElementComponentsLookup::StrengthPuller,
                                                         ElementComponentsLookup::Position}));
    _pullables = &element.getGroup(
        ElementMatcher::AllOf({ElementComponentsLookup::Pullable, ElementComponentsLookup::Position}));
}

void PullSystem::execute() {
    if (_pullables->empty()) return;
    // Replacing Position keeps every entity in both groups, so plain iteration is safe here.
    for (ElementEntity* puller : *_pullers) {
        const float radius = puller->radiusPuller().Value;
        if (!(radius > 0.0f)) continue;
        const float strength = puller->strengthPuller().Value;
        const float radiusSquared = radius * radius;
        for (ElementEntity* pullable : *_pullables) {
            // Read the puller's position afresh: it may itself be pullable and have moved.
            const Vector3 p = puller->position().Value;
            const Vector3 e = pullable->position().Value;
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
            pullable->ReplacePosition(Vector3{e.x + pull * ux * kStep, 0.0f, e.z + pull * uz * kStep});
        }
    }
}

} // namespace game
