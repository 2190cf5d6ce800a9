#pragma once
#include "game/core/ecs/system_base.h"

#include <memory>

namespace game {

class GameConfigurationService;
class GameRandom;
class ISoundService;

/// Pays out a fulfilled rule once all slots are completed: every carried element is disposed and heals the boat,
/// one score behaviour adds the elements' scores times the level's multiplier, each type's delivered count goes
/// up, the multiplier steps up, the boat reloads for 50 ticks and the next rule is picked.
/// (reactive on Element; trigger: has both SlotIsCompleted and PositiveRule; has Collector)
class PositiveCompleteBoatBehaviourSystem final : public engine::ecs::ReactiveSystem<ElementEntity>,
                                                  public IConstructable {
public:
    /// Ticks the boat waits after a right delivery before it accepts elements again.
    static constexpr int kReloadTicks = 50;

    explicit PositiveCompleteBoatBehaviourSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Needs GameConfigurationService and GameRandom; ISoundService is optional.
    void Construct(engine::di::Container& container) override;

protected:
    bool filter(ElementEntity& entity) override { return entity.isCollector(); }
    void executeCollected(std::vector<ElementEntity*>& entities) override;

private:
    ElementContext* _context;
    StatisticContext* _statistic;
    engine::ecs::Group<GameEntity>* _level;
    engine::ecs::Group<ElementEntity>* _completedSlots;
    std::vector<ElementEntity*> _buffer; // slots leave the group while being paid out
    std::shared_ptr<GameConfigurationService> _configuration;
    std::shared_ptr<GameRandom> _random;
    std::shared_ptr<ISoundService> _sound;
};

} // namespace game
