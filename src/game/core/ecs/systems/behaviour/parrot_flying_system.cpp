#include "game/core/ecs/systems/behaviour/parrot_flying_system.h"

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

ParrotFlyingSystem::ParrotFlyingSystem(LazyResolve<IEcsContextHandler>& contextHandler, std::size_t gridFrom)
    : _elements(*contextHandler.Value()->Contexts().element),
      _obstacles(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({EL::Position}).anyOf({EL::InWater, EL::PlayerMarker}).noneOf({EL::InFlight}))),
      _flyingParrots(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({EL::Behaviour, EL::Parrot, EL::InFlight}).noneOf({EL::Invulnerability}))),
      _gridFrom(gridFrom), _landSound(Consts::Sound::WaterLanding) {}

void ParrotFlyingSystem::Construct(engine::di::Container& container) {
    _factory = container.resolve<GameElementFactory>();
    _sound = container.tryResolve<ISoundService>();
}

void ParrotFlyingSystem::execute() {
    if (_flyingParrots.empty())
        return;
    // Landing moves the parrot out of the flying group: walk a copy.
    _flyingParrots.getEntities(_buffer);
    // On a crowded water the obstacles are filed in a grid, so that each parrot looks only at those near it.
    const bool crowdedWater = _buffer.size() * _obstacles.count() >= _gridFrom;
    bool gridReady = false;
    float radius = 0.0f;
    if (crowdedWater)
        for (ElementEntity* behaviour : _buffer)
            if (behaviour->parrot().Value)
                radius = std::max(radius, behaviour->parrot().Value->spaceToLanding);
    for (ElementEntity* behaviour : _buffer) {
        if (!behaviour->isEnabled() || !behaviour->hasSpecialIndex() || !behaviour->parrot().Value)
            continue;
        ElementEntity* parrot = GetEntityWithIndex(_elements, behaviour->specialIndex().Value);
        if (!parrot || !parrot->hasPosition())
            continue;
        const ParrotConfiguration& config = *behaviour->parrot().Value;
        const Vector3 p = parrot->position().Value;
        const bool typed = parrot->hasElementType();

        auto tooClose = [&](ElementEntity* obstacle, Vector3 at) {
            const bool sameKind =
                typed && obstacle->hasElementType() && obstacle->elementType().Value == parrot->elementType().Value;
            const float limit = sameKind ? config.spaceToLanding * 0.5f : config.spaceToLanding;
            return parrotDistance(p, at) < limit;
        };
        bool crowded = false;
        if (crowdedWater && !gridReady) {
            const PositionComponent* positions = _elements.store<PositionComponent>(EL::Position).data();
            _gridBuilt = fileByPosition(_obstacles, positions, _near, _nearPositions, radius, _grid);
            _filed = _near.size();
            gridReady = true;
        }
        if (gridReady && _gridBuilt) {
            _grid.forEachNear(p.x, p.z, config.spaceToLanding, [&](std::size_t i) {
                crowded = crowded || tooClose(_near[i], _nearPositions[i]);
            });
            // Parrots that landed in this pass are obstacles too, outside the grid.
            for (std::size_t i = _filed; i < _near.size() && !crowded; ++i)
                crowded = tooClose(_near[i], _nearPositions[i]);
        } else {
            // The obstacles' positions straight from the store by the members' slots; only one nearer than the
            // larger of the two limits needs its kind looked at.
            const float reach = std::max(config.spaceToLanding, config.spaceToLanding * 0.5f);
            const PositionComponent* positions = _elements.store<PositionComponent>(EL::Position).data();
            const auto& members = _obstacles.rawMembers();
            const auto& slots = _obstacles.slots();
            for (std::size_t i = 0, n = slots.size(); i < n && !crowded; ++i) {
                const Vector3 at = positions[slots[i]].Value;
                crowded = !apartAlongAnAxis(p, at, reach) && parrotDistance(p, at) < reach &&
                          tooClose(static_cast<ElementEntity*>(members[i]), at);
            }
        }

        if (crowded) {
            // Mostly both flags already stand so; setting a flag to what it is changes nothing (a removed parrot
            // still goes through the setters, which refuse it).
            if (parrot->isCollectable() || !parrot->isEnabled())
                parrot->isCollectable(false);
            if (!parrot->isInFlight() || !parrot->isEnabled())
                parrot->isInFlight(true);
            if (behaviour->hasPrepareForChangeDirection())
                continue; // already waiting
            GameEntity* timer = _factory->GenerateBehaviour(0, behaviour->index().Value);
            timer->AddTickLifetime(config.minimumFlyingTimer * kWaitFactor);
            ElementContext* elements = &_elements;
            const std::int64_t behaviourIndex = behaviour->index().Value;
            // Removing the mark is what asks for a new heading.
            timer->AddAfterLifetimeAction([elements, behaviourIndex] {
                ElementEntity* b = GetEntityWithIndex(*elements, behaviourIndex);
                if (b && b->hasPrepareForChangeDirection())
                    b->RemovePrepareForChangeDirection();
            });
            behaviour->AddPrepareForChangeDirection(0);
            continue;
        }

        if (gridReady) { // the parrot lands among the obstacles
            _near.push_back(parrot);
            _nearPositions.push_back(p);
        }
        behaviour->isInFlight(false);
        parrot->isInWater(true);
        parrot->isInFlight(false);
        parrot->isCollectable(true);
        if (_sound)
            _sound->PlaySound(_landSound);
    }
}

} // namespace game
