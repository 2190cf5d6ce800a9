/*
 * On a tick, measures the distance from the single collector to the waiting boosters and marks
 * those in reach with ActivateBooster, the component that ActivateBoosterSystem reacts to.
 */
#include "game/core/ecs/systems/boosters/collect_booster_system.h"

namespace game {

using L = ElementComponentsLookup;

CollectBoosterSystem::CollectBoosterSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().game->createCollector({GameMatcher::Tick().added()})),
      _boosters(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({L::Collectable, L::Position, L::Booster}).noneOf({L::ActivateBooster}))),
      _collector(
          contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::AllOf({L::Collector, L::Position}))) {}

void CollectBoosterSystem::executeCollected(std::vector<GameEntity*>&) {
    const ElementEntity* collector = _collector.getSingleEntity();
    if (collector == nullptr || !collector->hasRadiusCollector() || _boosters.empty())
        return;
    const float radius = collector->radiusCollector().Value;
    const engine::Vector3 center = collector->position().Value;
    // The mark set below takes a booster out of this group (noneOf ActivateBooster), so the loop
    // walks a copy. It also keeps a booster from being collected again on the next tick.
    _boosters.getEntities(_buffer);
    // The test is strict: at radius 2 a booster exactly 2 away stays, and a radius of 0 collects
    // nothing.
    for (ElementEntity* booster : _buffer)
        if (engine::Vector3::distance(booster->position().Value, center) < radius)
            booster->isActivateBooster(true);
    _buffer.clear();
}

} // namespace game
