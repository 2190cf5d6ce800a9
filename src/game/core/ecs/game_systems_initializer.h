#pragma once
// Builds the fixed, ordered list of gameplay systems when the game scene starts.
#include "engine/di/lifecycle.h"
#include "game/core/ecs/game_ecs_service.h"
#include "game/core/util/lazy_resolve.h"

#include <memory>

namespace game {

class GameSystemsInitializer final : public engine::di::IInitializable {
public:
    GameSystemsInitializer(std::shared_ptr<IGameEcsService> ecsService,
                           std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler);

    /// Creates the systems in execute order, registers each, then runs the initialize group.
    void initialize() override;

    /// How many systems the list holds.
    static constexpr int kSystemCount = 83;

private:
    std::shared_ptr<IGameEcsService> _ecsService;
    std::shared_ptr<LazyResolve<IEcsContextHandler>> _contextHandler;
};

} // namespace game
