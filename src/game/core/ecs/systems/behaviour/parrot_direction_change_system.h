#pragma once
// A flying parrot that could not land picks the freest of twelve headings, never turning back sharply.
#include "game/core/ecs/system_base.h"
#include "game/core/ecs/systems/behaviour/point_grid.h"

#include <vector>

namespace game {

/// Reactive on the Element context: PrepareForChangeDirection removed from a parrot's behaviour element that
/// still flies. When something lies within SpaceToLanding of the parrot, its heading becomes the one of twelve
/// (every 30 degrees from +X towards +Z) with the longest free path, skipping those more than about 135 degrees
/// off its course; ties keep the smaller angle. Otherwise the heading stays. Distances are taken from the point
/// on the water under the parrot.
class ParrotDirectionChangeSystem final : public engine::ecs::ReactiveSystem<ElementEntity> {
public:
    /// Turning parrots times obstacles from which the obstacles are filed in a grid for the searches.
    static constexpr std::size_t kGridFrom = 1024;
    /// `gridFrom` is where the grid search takes over from the plain walk; both give the same headings.
    explicit ParrotDirectionChangeSystem(LazyResolve<IEcsContextHandler>& contextHandler,
                                         std::size_t gridFrom = kGridFrom);

    /// How far the parrot can go from `position` along the unit `direction` before passing within 2 of an
    /// obstacle, capped at `maxCheckDist`.
    float GetFreeSpaceScore(engine::Vector3 position, engine::Vector3 direction, float maxCheckDist) const;

    /// Candidate headings.
    static constexpr int NUM_DIRECTIONS = 12;
    /// Candidates whose dot product with the current heading is below this are skipped.
    static constexpr float BACKWARD_DOT_THRESHOLD = -0.7f;

protected:
    bool filter(ElementEntity& entity) override {
        return entity.hasParrot() && entity.isInFlight() && entity.isBehaviour();
    }
    void executeCollected(std::vector<ElementEntity*>& entities) override;

private:
    /// The free path as GetFreeSpaceScore measures it, over the obstacles filed in the grid.
    float freeSpaceInGrid(engine::Vector3 position, engine::Vector3 direction, float maxCheckDist) const;

    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _obstacles;
    std::size_t _gridFrom;
    std::vector<engine::Vector3> _obstaclePositions;
    PointGrid _grid;
};

} // namespace game
