#pragma once
#include "game/core/ecs/system_base.h"

#include <memory>

namespace game {

class GameConfigurationService;

/// Punishes a failed rule once all slots are completed: the multiplier drops to its base, the boat stops
/// fighting and reloads for 100 ticks, every carried element attacks the boat and is thrown out together with
/// every element floating closer than 2.5 to the boat; thrown elements are shocked and out of play for 100
/// ticks. The same rule stays published.
/// (reactive on Element; trigger: has both SlotIsCompleted and NegativeRule; has Collector)
class NegativeCompleteBoatBehaviourSystem final : public engine::ecs::ReactiveSystem<ElementEntity>,
                                                  public IConstructable {
public:
    /// Ticks the boat, and every thrown element, wait after a wrong delivery.
    static constexpr int kReloadTicks = 100;
    /// Floating elements closer than this to the boat are thrown out too.
    static constexpr float kThrowDistance = 2.5f;

    explicit NegativeCompleteBoatBehaviourSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Needs GameConfigurationService.
    void Construct(engine::di::Container& container) override;

protected:
    bool filter(ElementEntity& entity) override { return entity.isCollector(); }
    void executeCollected(std::vector<ElementEntity*>& entities) override;

private:
    ElementContext* _context;
    engine::ecs::Group<GameEntity>* _level;
    engine::ecs::Group<ElementEntity>* _completedSlots;
    engine::ecs::Group<ElementEntity>* _floating;
    std::vector<ElementEntity*> _buffer; // slots leave the group while being emptied
    std::vector<ElementEntity*> _thrown;
    std::shared_ptr<GameConfigurationService> _configuration;
};

} // namespace game
