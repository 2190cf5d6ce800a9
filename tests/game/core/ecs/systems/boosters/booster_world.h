#pragma once
// A private world for booster tests: contexts with a level entity whose Tick the test advances, a container with
// the game-wide tuning, the run's random generator and a real element factory over a private element holder
// (booster views come from the default templates and run their delayed actions on `scheduler`).
#include "game/core/boosters/booster_data.h"
#include "game/core/configuration/boat_configuration.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/configuration/spawner_configuration.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/elements/element_holder.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/elements/pool_service.h"
#include "game/core/elements/view_template_library.h"
#include "game/core/util/game_random.h"
#include "game/core/util/lazy_resolve.h"

#include "engine/di/container.h"
#include "engine/ecs/systems.h"
#include "engine/tasks/scheduler.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace game::testing {

struct BoosterWorld : ::testing::Test {
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    std::shared_ptr<LazyResolve<IEcsContextHandler>> lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    GameEntity* level = nullptr;

    engine::di::Container container;
    std::shared_ptr<BasicGameConfiguration> tuning = std::make_shared<BasicGameConfiguration>();
    std::shared_ptr<LevelConfiguration> configuration = std::make_shared<LevelConfiguration>();
    std::shared_ptr<GameRandom> random = std::make_shared<GameRandom>(11);
    engine::tasks::Scheduler scheduler;
    std::shared_ptr<ElementHolder> holder = std::make_shared<ElementHolder>();
    std::shared_ptr<PoolService> pool = std::make_shared<PoolService>();
    std::shared_ptr<GameElementFactory> factory;

    BoosterWorld() {
        lazy->WithInstance(handler);
        tuning->baseMaxSpeed = 2.0f;
        tuning->maxSpeed = 5.0f;
        container.bind<GameConfigurationService>().fromInstance(std::make_shared<GameConfigurationService>(tuning));
        container.bind<GameRandom>().fromInstance(random);
        auto holderHandle = std::make_shared<LazyResolve<ElementHolder>>();
        holderHandle->WithInstance(holder);
        factory = std::make_shared<GameElementFactory>(
            container, lazy, holderHandle, ViewTemplateLibrary::CreateDefault(scheduler), ViewTemplateLibrary::kBoatKey,
            std::vector<std::shared_ptr<const SpawnerConfigurationSO>>{}, std::make_shared<BoatConfiguration>(), pool);
        container.bind<GameElementFactory>().fromInstance(factory);
    }

    /// The level entity with Tick 0 and the level configuration.
    GameEntity* startLevel() {
        level = handler->CreateGameEntity();
        level->AddTick(0);
        level->AddLevelConfiguration(configuration);
        return level;
    }
    /// One unpaused step: the level's Tick is replaced, then the systems run in the given order.
    void tick(std::initializer_list<engine::ecs::IExecuteSystem*> systems) {
        level->ReplaceTick(level->tick().Value + 1);
        for (auto* system : systems)
            system->execute();
    }
    /// Advances game time by `seconds` for the views' delayed actions.
    void advance(double seconds) { scheduler.tick(seconds, seconds); }

    static std::shared_ptr<BoosterData> boosterData(BoosterType type, int cost = 100) {
        auto data = std::make_shared<BoosterData>();
        data->boosterType = type;
        data->cost = cost;
        data->boosterViewController = PoolService::KeyOf(type);
        data->physicsConfiguration.mass = 2.0f;
        data->physicsConfiguration.friction = 0.8f;
        data->physicsConfiguration.size = 0.5f;
        return data;
    }
    /// A booster waiting to be placed, as the booster listener makes it.
    ElementEntity* waitingBooster(BoosterType type) { return factory->GenerateBooster(boosterData(type), type); }
    /// A ready spawner at `point`.
    ElementEntity* readySpawner(engine::Vector3 point) {
        RuntimeSpawnerConfiguration spawnerConfiguration;
        spawnerConfiguration.basicSpawnPosition = point;
        spawnerConfiguration.spawnReloadTicks = 100;
        spawnerConfiguration.readyOnStart = true;
        return factory->SpawnSpawner(spawnerConfiguration);
    }
};

} // namespace game::testing
