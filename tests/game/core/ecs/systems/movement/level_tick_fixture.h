#pragma once
// A private world with a level entity whose Tick the test advances by hand, one simulation step at a time.
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/util/lazy_resolve.h"

#include "engine/ecs/systems.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace game::testing {

struct LevelTickFixture : ::testing::Test {
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    LazyResolve<IEcsContextHandler> lazy;
    GameEntity* level = nullptr;

    LevelTickFixture() {
        lazy.WithInstance(handler);
        level = handler->CreateGameEntity();
        level->AddTick(0);
    }

    /// One unpaused step: the level's Tick is replaced, then the systems run in the given order.
    void tick(std::initializer_list<engine::ecs::IExecuteSystem*> systems) {
        level->ReplaceTick(level->tick().Value + 1);
        for (auto* system : systems)
            system->execute();
    }

    ElementEntity* element() { return handler->CreateElementEntity(); }
};

} // namespace game::testing
