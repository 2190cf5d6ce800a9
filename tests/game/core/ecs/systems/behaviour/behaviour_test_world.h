#pragma once
// A private entity world for system tests: contexts, the context handle, a container, the level entity with
// its Tick, and small builders for elements and behaviour entities.
#include "engine/di/container.h"
#include "engine/tasks/scheduler.h"
#include "recording_sound_service.h"
#include "game/core/configuration/boat_configuration.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/ecs/feature.h"
#include "game/core/elements/element_holder.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/elements/pool_service.h"
#include "game/core/elements/view_template_library.h"
#include "game/core/ui/i_game_ui_controller.h"
#include "game/core/util/lazy_resolve.h"
#include "game/generated/contexts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace game::systest {

/// Records the hit and coin effects asked for.
class RecordingUI final : public IGameUIController {
public:
    std::vector<std::pair<engine::Vector3, int>> damages, coins;
    void ShowDamage(engine::Vector3 worldPosition, int amount) override { damages.emplace_back(worldPosition, amount); }
    void ShowCoin(engine::Vector3 worldPosition, int amount) override { coins.emplace_back(worldPosition, amount); }
    void ShowStartedScreen() override {}
    void ShowRuleTutorial(const std::string&) override {}
    void ShowWinEffect() override {}
    void SetActive(bool) override {}
};

struct TestWorld {
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    std::shared_ptr<LazyResolve<IEcsContextHandler>> lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    engine::tasks::Scheduler scheduler;
    engine::di::Container container;
    GameEntity* level = nullptr;

    TestWorld() {
        lazy->WithInstance(handler);
        container.bind<LazyResolve<IEcsContextHandler>>().fromInstance(lazy);
    }

    /// Binds a real element factory (behaviour events need only the context handle) and returns it.
    std::shared_ptr<GameElementFactory> bindFactory() {
        auto factory = std::make_shared<GameElementFactory>(
            container, lazy, std::make_shared<LazyResolve<ElementHolder>>(),
            std::make_shared<ViewTemplateLibrary>(scheduler), "Boat",
            std::vector<std::shared_ptr<const SpawnerConfigurationSO>>{}, std::make_shared<BoatConfiguration>(),
            std::make_shared<PoolService>());
        container.bind<GameElementFactory>().fromInstance(factory);
        return factory;
    }

    /// Binds recorders for sound and the game interface.
    std::pair<std::shared_ptr<testing::RecordingSoundService>, std::shared_ptr<RecordingUI>> bindRecorders() {
        auto sound = std::make_shared<testing::RecordingSoundService>();
        auto ui = std::make_shared<RecordingUI>();
        container.bind<testing::RecordingSoundService>().to<ISoundService>().fromInstance(sound);
        container.bind<RecordingUI>().to<IGameUIController>().fromInstance(ui);
        return {sound, ui};
    }

    /// The level entity with Tick 0, as the factory makes it.
    GameEntity* makeLevel() {
        level = handler->CreateGameEntity();
        level->AddTick(0);
        return level;
    }
    /// One unpaused simulation step as TickSystem makes it.
    void tick() { level->ReplaceTick(level->tick().Value + 1); }

    ElementEntity* element() { return handler->CreateElementEntity(); }

    /// A swimmer with the components the physics systems read.
    ElementEntity* swimmer(engine::Vector3 position, float radius = 0.5f, float speed = 0.0f,
                           engine::Vector2 heading = {1.0f, 0.0f}, float mass = 1.0f) {
        ElementEntity* e = element();
        e->AddPosition(position);
        e->AddCollisionRadius(radius);
        e->AddVelocity(speed);
        e->AddMovementDirection(heading);
        e->AddMass(mass);
        e->isCollisiable(true);
        e->isInWater(true);
        return e;
    }

    /// A behaviour entity as GameElementFactory::GenerateBehaviour makes it.
    GameEntity* behaviour(std::int64_t sender, std::int64_t receiver) {
        GameEntity* b = handler->CreateGameEntity();
        b->isBehaviour(true);
        b->AddSenderIndexElement(sender);
        b->AddReceiverIndexElement(receiver);
        return b;
    }

    /// Registers a system as the ECS service does: Construct (when it has one) with this world's container.
    template <class TSystem> void construct(TSystem& system) {
        if constexpr (std::is_base_of_v<IConstructable, TSystem>)
            system.Construct(container);
    }
};

} // namespace game::systest
