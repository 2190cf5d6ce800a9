/*
 * Turns a boat's two configuration records into plain components on the same entity. The collector
 * wakes it once both records are present. A pass overwrites sizes, speed and puller values, while
 * health, slots and role flags are written once, guarded by Initialized. Construct has to run
 * before the first boat is processed, because initialization reads the stat service.
 */
#include "game/core/ecs/systems/spawner/boat_configuration_system.h"

#include "game/core/configuration/boat_configuration.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/elements/boat_element_view.h"
#include "game/core/elements/boat_slot_controller.h"
#include "game/core/elements/boat_slot_view.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/game/game_stat_service.h"

namespace game {

using L = ElementComponentsLookup;

BoatConfigurationSystem::BoatConfigurationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().element->createCollector(
          {ElementMatcher::AllOf({L::BoatConfiguration, L::LevelConfiguration}).added()})),
      _activeRules(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::ActiveRules())) {}

void BoatConfigurationSystem::Construct(engine::di::Container& container) {
    _gameStatService = container.resolve<GameStatService>();
}

// Accepts everything, since executeCollected tests for the records and their null values itself.
bool BoatConfigurationSystem::filter(ElementEntity&) {
    return true;
}

void BoatConfigurationSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    for (ElementEntity* boat : entities) {
        // Collected boats may have lost either record since (or been destroyed).
        if (!boat->hasBoatConfiguration() || !boat->hasLevelConfiguration())
            continue;
        const auto& boatConfiguration = boat->boatConfiguration().Value;
        const auto& levelConfiguration = boat->levelConfiguration().Value;
        if (!boatConfiguration || !levelConfiguration)
            continue;

        // Only the drawn size is scaled by the level: with levelElementSize 0.5 and size 2,
        // FloatSize is 1 while the collision and collector radii stay 2.
        boat->ReplaceFloatSize(levelConfiguration->levelElementSize * boatConfiguration->size);
        boat->ReplaceVelocity(boatConfiguration->velocity);
        boat->ReplaceCollisionRadius(boatConfiguration->size);
        boat->ReplaceRadiusCollector(boatConfiguration->size);
        boat->ReplaceRadiusPuller(boatConfiguration->pullRadius);
        boat->ReplaceStrengthPuller(boatConfiguration->pullStrength);

        if (!boat->isInitialized())
            initialize(*boat);

        // Comes after initialize, so on the first pass the slot entities already exist when the
        // rules are replaced.
        if (GameEntity* rules = _activeRules.getSingleEntity()) {
            auto current = rules->activeRules().Value; // a copy: the replacement hands the same list again
            rules->ReplaceActiveRules(std::move(current));
        }
    }
}

void BoatConfigurationSystem::initialize(ElementEntity& boat) {
    boat.ReplaceHealth(_gameStatService->CurrentHP());
    auto* boatView = boat.hasView() ? dynamic_cast<BoatElementView*>(boat.view().Value) : nullptr;
    GameElementFactory* factory = boat.hasElementFactory() ? boat.elementFactory().Value : nullptr;
    // Without such a view or a factory no slots are made, yet the boat still becomes initialized,
    // so later passes do not make them either.
    if (boatView != nullptr && factory != nullptr) {
        for (BoatSlotView* slotView : boatView->BoatSlotController().Slots()) {
            if (slotView == nullptr)
                continue;
            factory->SpawnBoatSlot(*slotView)->isDisabledSlot(true);
        }
    }
    boat.isCollector(true);
    boat.isPullerMarker(true);
    boat.isMovable(true);
    boat.isRotatable(true);
    // From here on, a new configuration leaves health and slots as they are.
    boat.isInitialized(true);
}

} // namespace game
