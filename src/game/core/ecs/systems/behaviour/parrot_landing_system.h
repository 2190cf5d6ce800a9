#pragma once
// Every frame: a resting parrot takes off when something swims too close.
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/behaviour/point_grid.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class GameElementFactory;
class ISoundService;

/// For each resting parrot (behaviour element with Parrot, not in flight): at the first water element (not the
/// boat, not a flyer, not the parrot itself) closer than SpaceToFlying, the parrot takes off away from it. Its
/// element leaves the water and cannot be collected; its behaviour element flies and is protected from landing
/// for MinimumFlyingTimer ticks by a timer behaviour entity. The take-off sound plays when sound is there.
class ParrotLandingSystem final : public engine::ecs::IExecuteSystem, public IConstructable {
public:
    /// Resting parrots times water elements from which the water is filed in a grid for the search.
    static constexpr std::size_t kGridFrom = 1024;
    /// `gridFrom` (parrots times candidates) is where the grid search takes over from the plain walk; both give
    /// the same answers.
    explicit ParrotLandingSystem(LazyResolve<IEcsContextHandler>& contextHandler, std::size_t gridFrom = kGridFrom);

    /// Takes the element factory and, when there is one, the sound service.
    void Construct(engine::di::Container& container) override;
    void execute() override;

private:
    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _waterElements;
    engine::ecs::Group<ElementEntity>& _restingParrots;
    std::vector<ElementEntity*> _buffer;
    std::vector<ElementEntity*> _water;
    std::vector<engine::Vector3> _waterPositions;
    PointGrid _grid;
    std::size_t _gridFrom;
    bool _gridBuilt = false;
    std::shared_ptr<GameElementFactory> _factory;
    std::shared_ptr<ISoundService> _sound;
    const std::string _flySound;
};

} // namespace game
