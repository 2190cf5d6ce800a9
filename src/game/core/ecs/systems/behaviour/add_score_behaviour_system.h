#pragma once
// Every frame: adds delivered score to the level's and the session's statistics, with a coin sound and effect.
#include "game/core/ecs/system_base.h"

#include <memory>
#include <string>

namespace game {

class ISoundService;
class IGameUIController;

/// For each behaviour entity with ScoreAmount a and each statistic entity with ScoreAmount (the level and the
/// session statistic), in group order: when a > 0 the coin sound plays and, if the boat exists, the interface
/// shows a coin at the boat; then the statistic's ScoreAmount grows by a. The sound and coin thus come once per
/// statistic entity. Cleanup destroys every score entity. Sound and interface are optional.
class AddScoreBehaviourSystem final : public engine::ecs::IExecuteSystem,
                                      public engine::ecs::ICleanupSystem,
                                      public IConstructable {
public:
    explicit AddScoreBehaviourSystem(LazyResolve<IEcsContextHandler>& contextHandler);

    /// Takes the sound service and the game interface when the scene has them.
    void Construct(engine::di::Container& container) override;
    void execute() override;
    void cleanup() override;

private:
    engine::ecs::Group<GameEntity>& _scores;
    engine::ecs::Group<StatisticEntity>& _statistics;
    engine::ecs::Group<ElementEntity>& _boats;
    std::shared_ptr<ISoundService> _sound;
    std::shared_ptr<IGameUIController> _ui;
    const std::string _coinSound;
};

} // namespace game
