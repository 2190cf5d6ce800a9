#pragma once
#include "game/core/ecs/system_base.h"

#include <memory>

namespace game {

class ElementHolder;
class GameConfigurationService;
class GameUIController;
class IStartLevelAnalytics;

/// Puts a level together whenever the level entity's LevelConfiguration is set (first level, next level,
/// restart): resets the level's rule, score and speed state, scales the walls and the play area to the map
/// scale (a boat the new walls run across or leave outside comes to the nearest place just inside them; any
/// other boat stays where it is), replaces the spawners, refills the rule queue (which starts the rule picker)
/// and announces the start.
class LevelConfigurationSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public IConstructable {
public:
    /// Generated spawners wait this many ticks between two spawns.
    static constexpr std::int32_t kDynamicSpawnerReloadTicks = 1000;

    explicit LevelConfigurationSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Needs GameConfigurationService and the element holder's handle (LazyResolve<ElementHolder>); the
    /// analytics and the scene's GameUIController are optional.
    void Construct(engine::di::Container& container) override;

protected:
    bool filter(GameEntity&) override { return true; }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    void setUp(GameEntity& level);

    engine::ecs::Group<ElementEntity>& _spawnerGroup;
    engine::ecs::Group<ElementEntity>& _boatGroup;
    engine::ecs::Group<ElementEntity>& _wallGroup;
    engine::ecs::Group<ElementEntity>& _seatGroup;
    ElementContext& _elements;
    std::shared_ptr<GameConfigurationService> _gameConfigurationService;
    std::shared_ptr<LazyResolve<ElementHolder>> _elementHolder;
    std::shared_ptr<IStartLevelAnalytics> _gameAnalyticService;
    std::shared_ptr<GameUIController> _gameUIController;
};

} // namespace game
