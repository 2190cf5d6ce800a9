#pragma once
#include "game/core/ecs/system_base.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class IGameUIController;

/// Reactive on Game entities with Damage (added or replaced), once per frame with damage however many events it
/// had. While a level runs the infinite-health tutorial, counts those frames and shows the rule hints: "COLLECT
/// ONLY TARGET ANIMALS" on the 2nd, "SAVE ONLY THESE ANIMALS" on the 5th and every third after that. The count
/// starts over while the level statistic shows no lost health (that statistic is updated after this system, so
/// the first damage of a level only starts the count) and whenever a rule is fulfilled.
class TutorialCheckDamageSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public IConstructable {
public:
    /// Process-wide on purpose: the hint count lives for the whole run; the fulfilled-rule outcome sets it to 0.
    static inline std::int32_t COUNTER = 0;

    explicit TutorialCheckDamageSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// The interface (IGameUIController) is optional: without it nothing is shown, the count still runs.
    void Construct(engine::di::Container& container) override;

    /// The hint texts by index.
    [[nodiscard]] const std::array<std::string, 2>& TutorialTexts() const { return tutorialTexts; }

protected:
    bool filter(GameEntity& entity) override { return entity.hasDamage(); }
    void executeCollected(std::vector<GameEntity*>& entities) override;

private:
    engine::ecs::Group<GameEntity>& _infinityHpLevels;
    engine::ecs::Group<StatisticEntity>& _levelStatistic;
    std::shared_ptr<IGameUIController> _gameUIController;
    std::array<std::string, 2> tutorialTexts;
};

} // namespace game
