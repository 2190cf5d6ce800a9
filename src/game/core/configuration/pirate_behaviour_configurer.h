#pragma once
// Pirates: allowed only with enough gold and a high enough score multiplier, then only every so many rule moves.
#include "game/core/configuration/base_behaviour_configurer.h"
#include "game/core/configuration/pirate_configuration.h"

#include "engine/ecs/group.h"

#include <memory>

namespace game {

class StatisticEntity;
class GameEntity;
class StatisticContext;
class GameContext;

/// Gives a spawned pirate its behaviour element and decides when the next pirate may come.
class PirateBehaviourConfigurer final : public BaseBehaviourConfigurer {
public:
    /// `configuration` must not be null.
    explicit PirateBehaviourConfigurer(std::shared_ptr<const PirateConfiguration> configuration);

    /// The behaviour element gets Pirate(configuration).
    void ConfigureBehaviour(ElementEntity& element, IBehaviourCreator& creator) override;
    /// Looks the session statistic and the level entity up through the handle, then applies CheckPossibility.
    bool CheckBehaviourPossibility(LazyResolve<IEcsContextHandler>& contextHandler,
                                   const GameConfigurationService& gameConfigurationService) override;
    /// The session statistics with a score, the level entities with a multiplier, and the game entities with a
    /// last-rule mark or a move count: a refusal stands until one of them changes or a pirate is allowed.
    bool RefusalReads(Contexts& contexts, std::vector<engine::ecs::GroupBase*>& groups) override;
    [[nodiscard]] std::uint64_t Revision() const override { return _revision; }
    /// The configuration's lastRulePriority.
    [[nodiscard]] std::int32_t LastRulePriority() const override { return _configuration->lastRulePriority; }

    /// The check itself: session gold >= abardageCost; level entity present, not on its last rule, multiplier >=
    /// needed = base + delta × neededScoreCountMultiplier; and RuleMoveCount >= needed + the move count at which the
    /// previous pirate was allowed (that count restarts at 0 when the move count falls below it). Either entity may
    /// be null (answer false).
    bool CheckPossibility(const StatisticEntity* sessionStatistic, const GameEntity* levelEntity,
                          const GameConfigurationService& gameConfigurationService);

    [[nodiscard]] const std::shared_ptr<const PirateConfiguration>& Configuration() const { return _configuration; }
    /// The rule move count at which the last pirate was allowed (0 at start).
    [[nodiscard]] std::int32_t SpawnedMoveNumber() const { return _spawnedMoveNumber; }

private:
    /// The two groups the check reads, looked up once per world. The world is known by the handler that was
    /// resolved (its control block cannot be reused while we watch it) and by its two contexts.
    struct WorldGroups {
        std::weak_ptr<IEcsContextHandler> handler;
        const StatisticContext* statistic = nullptr;
        const GameContext* game = nullptr;
        engine::ecs::Group<StatisticEntity>* sessions = nullptr;
        engine::ecs::Group<GameEntity>* levels = nullptr;
    };

    std::shared_ptr<const PirateConfiguration> _configuration;
    std::int32_t _spawnedMoveNumber = 0;
    std::uint64_t _revision = 0; // counts the changes of _spawnedMoveNumber
    WorldGroups _world;
};

/// The pirate kind of special-behaviour asset.
struct PirateSpecialBehaviourConfigurationSo final : BaseSpecialBehaviourConfigurationSo {
    /// The pirate configurer; never null in loaded data.
    std::shared_ptr<PirateBehaviourConfigurer> pirateBehaviourConfigurer;

    [[nodiscard]] BaseBehaviourConfigurer* Behaviour() const override { return pirateBehaviourConfigurer.get(); }
};

} // namespace game
