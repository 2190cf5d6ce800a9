#include "game/core/ecs/systems/behaviour/parrot_landing_system.h"

#include "game/audio/i_sound_service.h"
#include "game/core/configuration/parrot_configuration.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/util/consts.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector3;
using EL = ElementComponentsLookup;

namespace {

/// Distance from the parrot, taken at water level, to `other`.
float parrotDistance(Vector3 parrot, Vector3 other) {
    const float dx = parrot.x - other.x, dy = 0.0f - other.y, dz = parrot.z - other.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

ParrotLandingSystem::ParrotLandingSystem(LazyResolve<IEcsContextHandler>& contextHandler, std::size_t gridFrom)
    : _elements(*contextHandler.Value()->Contexts().element),
      _waterElements(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({EL::Position, EL::InWater}).noneOf({EL::InFlight, EL::PlayerMarker}))),
      _restingParrots(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({EL::Behaviour, EL::Parrot}).noneOf({EL::InFlight}))),
      _gridFrom(gridFrom), _flySound(Consts::Sound::ParrotFly) {}

void ParrotLandingSystem::Construct(engine::di::Container& container) {
    _factory = container.resolve<GameElementFactory>();
    _sound = container.tryResolve<ISoundService>();
}

void ParrotLandingSystem::execute() {
    if (_restingParrots.empty())
        return;
    // A take-off moves the parrot out of the resting group: walk a copy.
    _restingParrots.getEntities(_buffer);
    // On a crowded water the elements are filed in a grid, so that each parrot looks only at those near it.
    const bool crowdedWater = _buffer.size() * _waterElements.count() >= _gridFrom;
    bool gridReady = false;
    float radius = 0.0f;
    if (crowdedWater)
        for (ElementEntity* behaviour : _buffer)
            if (behaviour->parrot().Value)
                radius = std::max(radius, behaviour->parrot().Value->spaceToFlying);
    for (ElementEntity* behaviour : _buffer) {
        if (!behaviour->isEnabled() || !behaviour->hasSpecialIndex() || !behaviour->parrot().Value)
            continue;
        ElementEntity* parrot = GetEntityWithIndex(_elements, behaviour->specialIndex().Value);
        if (!parrot || !parrot->hasPosition())
            continue;
        const ParrotConfiguration& config = *behaviour->parrot().Value;
        const Vector3 p = parrot->position().Value;

        ElementEntity* threat = nullptr;
        if (crowdedWater && !gridReady) {
            const PositionComponent* positions = _elements.store<PositionComponent>(EL::Position).data();
            _gridBuilt = fileByPosition(_waterElements, positions, _water, _waterPositions, radius, _grid);
            gridReady = true;
        }
        if (gridReady && _gridBuilt) {
            // The first of the water elements in the group's order as it stands now (take-offs leave it), as the
            // walk below finds it.
            std::size_t first = engine::ecs::GroupBase::npos;
            _grid.forEachNear(p.x, p.z, config.spaceToFlying, [&](std::size_t i) {
                ElementEntity* other = _water[i];
                const std::size_t at = _waterElements.positionOf(*other);
                if (at < first && other != parrot && parrotDistance(p, _waterPositions[i]) < config.spaceToFlying) {
                    first = at;
                    threat = other;
                }
            });
        } else {
            // The water in member order, its positions read straight from the store by the members' slots.
            const PositionComponent* positions = _elements.store<PositionComponent>(EL::Position).data();
            const auto& members = _waterElements.rawMembers();
            const auto& slots = _waterElements.slots();
            for (std::size_t i = 0, n = slots.size(); i < n; ++i) {
                const Vector3 at = positions[slots[i]].Value;
                if (!apartAlongAnAxis(p, at, config.spaceToFlying) && parrotDistance(p, at) < config.spaceToFlying &&
                    members[i] != parrot) {
                    threat = static_cast<ElementEntity*>(members[i]);
                    break;
                }
            }
        }
        if (!threat)
            continue;

        if (_sound)
            _sound->PlaySound(_flySound);
        const Vector3 from = threat->position().Value;
        parrot->isCollectable(false);
        parrot->isInFlight(true);
        parrot->isInWater(false);
        // Away from the threat; its length is the speed factor of the next speed calculation.
        parrot->ReplaceMovementDirection({p.x - from.x, p.z - from.z});
        behaviour->isInFlight(true);
        behaviour->isInvulnerability(true);

        GameEntity* timer = _factory->GenerateBehaviour(0, behaviour->index().Value);
        timer->AddTickLifetime(config.minimumFlyingTimer);
        ElementContext* elements = &_elements;
        const std::int64_t behaviourIndex = behaviour->index().Value;
        timer->AddAfterLifetimeAction([elements, behaviourIndex] {
            if (ElementEntity* b = GetEntityWithIndex(*elements, behaviourIndex))
                b->isInvulnerability(false);
        });
    }
}

} // namespace game
