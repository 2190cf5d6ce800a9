#pragma once
// A level entity with a level configuration, a container with the game-wide tuning and the run's random
// generator, a real element factory over a private element holder, and helpers to build the level's element list.
#include "game/core/configuration/boat_configuration.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/configuration/spawner_configuration.h"
#include "game/core/elements/element_holder.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/elements/pool_service.h"
#include "game/core/elements/view_template_library.h"
#include "game/core/util/game_random.h"

#include "core/ecs/systems/movement/level_tick_fixture.h"

#include "engine/di/container.h"
#include "engine/tasks/scheduler.h"

#include <memory>

namespace game::testing {

struct SpawnDemandFixture : LevelTickFixture {
    engine::di::Container container;
    std::shared_ptr<BasicGameConfiguration> tuning = std::make_shared<BasicGameConfiguration>();
    std::shared_ptr<LevelConfiguration> configuration = std::make_shared<LevelConfiguration>();
    std::shared_ptr<GameRandom> random = std::make_shared<GameRandom>(7);

    engine::tasks::Scheduler scheduler;
    std::shared_ptr<ElementHolder> holder = std::make_shared<ElementHolder>();
    std::shared_ptr<BoatConfiguration> boatConfiguration = std::make_shared<BoatConfiguration>();
    std::shared_ptr<PoolService> pool = std::make_shared<PoolService>();
    std::unique_ptr<GameElementFactory> factory;

    SpawnDemandFixture() {
        container.bind<GameConfigurationService>().fromInstance(std::make_shared<GameConfigurationService>(tuning));
        container.bind<GameRandom>().fromInstance(random);
        auto contextHandle = std::make_shared<LazyResolve<IEcsContextHandler>>();
        contextHandle->WithInstance(handler);
        auto holderHandle = std::make_shared<LazyResolve<ElementHolder>>();
        holderHandle->WithInstance(holder);
        factory = std::make_unique<GameElementFactory>(
            container, contextHandle, holderHandle, ViewTemplateLibrary::CreateDefault(scheduler),
            ViewTemplateLibrary::kBoatKey, std::vector<std::shared_ptr<const SpawnerConfigurationSO>>{},
            boatConfiguration, pool);
    }

    /// Appends a level element of `type`; the returned record may still be changed before the systems run.
    std::shared_ptr<ElementConfiguration> addLevelElement(ElementType type, int amount, float startedImplulse = 1.0f) {
        auto element = std::make_shared<ElementConfiguration>();
        element->elementType = type;
        element->elementPhysicsConfiguration = std::make_shared<ElementPhysicsConfiguration>();
        auto levelElement = std::make_shared<LevelElementConfiguration>();
        levelElement->elementConfiguration = element;
        levelElement->amount = amount;
        levelElement->startedImplulse = startedImplulse;
        configuration->levelElements.push_back(levelElement);
        return element;
    }
    /// Gives the level entity its configuration (after the list is complete).
    void startLevel() { level->ReplaceLevelConfiguration(configuration); }

    std::size_t pendingOf(ElementType type) { return GetEntitiesWithNeededElementType(*contexts.game, type).size(); }
    std::size_t liveOf(ElementType type) { return GetEntitiesWithElementType(*contexts.element, type).size(); }
    ElementEntity* onWater(ElementType type, engine::Vector3 position = {100, 0, 100}) {
        ElementEntity* e = element();
        e->AddElementType(type);
        e->AddPosition(position);
        return e;
    }
    void pending(ElementType type) { handler->CreateGameEntity()->AddNeededElementType(type); }
    void delivered(ElementType type, int amount) {
        StatisticEntity* s = handler->CreateStatisticEntity();
        s->AddStatisticsElementType(type);
        s->AddCompletedAmount(amount);
        s->isLevelStatistic(true);
    }
    /// A ready spawner at `point`, made by the factory as the level set-up makes them.
    ElementEntity* readySpawner(engine::Vector3 point, std::int32_t reloadTicks = 100) {
        RuntimeSpawnerConfiguration spawnerConfiguration;
        spawnerConfiguration.basicSpawnPosition = point;
        spawnerConfiguration.spawnReloadTicks = reloadTicks;
        spawnerConfiguration.readyOnStart = true;
        return factory->SpawnSpawner(spawnerConfiguration);
    }
};

} // namespace game::testing
