#pragma once
// Every frame: a flying parrot lands where there is room, or keeps flying and later reconsiders its heading.
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/behaviour/point_grid.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class GameElementFactory;
class ISoundService;

/// For each flying, unprotected parrot: when any obstacle (water element or the boat) is closer than
/// SpaceToLanding (half of it for another element of the parrot's own type), the parrot keeps flying and, unless
/// it already waits, starts waiting for a heading change: its behaviour element gets PrepareForChangeDirection,
/// which a timer behaviour entity removes after 5 × MinimumFlyingTimer ticks. With nothing that close it lands:
/// back in the water, collectable again, with the landing sound when sound is there.
class ParrotFlyingSystem final : public engine::ecs::IExecuteSystem, public IConstructable {
public:
    /// Flying parrots times obstacles from which the obstacles are filed in a grid for the search.
    static constexpr std::size_t kGridFrom = 1024;
    /// `gridFrom` (parrots times candidates) is where the grid search takes over from the plain walk; both give
    /// the same answers.
    explicit ParrotFlyingSystem(LazyResolve<IEcsContextHandler>& contextHandler, std::size_t gridFrom = kGridFrom);

    /// Takes the element factory and, when there is one, the sound service.
    void Construct(engine::di::Container& container) override;
    void execute() override;

    /// The waiting time before a heading change, in multiples of MinimumFlyingTimer.
    static constexpr int kWaitFactor = 5;

private:
    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _obstacles;
    engine::ecs::Group<ElementEntity>& _flyingParrots;
    std::vector<ElementEntity*> _buffer;
    std::vector<ElementEntity*> _near;
    std::vector<engine::Vector3> _nearPositions;
    PointGrid _grid;
    std::size_t _filed = 0; // obstacles in the grid; those after them landed since
    std::size_t _gridFrom;
    bool _gridBuilt = false;
    std::shared_ptr<GameElementFactory> _factory;
    std::shared_ptr<ISoundService> _sound;
    const std::string _landSound;
};

} // namespace game
