#include "game/core/ecs/systems/spawner/prepare_needed_element_types.h"

#include "game/core/configuration/game_configuration_service.h"
#include "game/core/configuration/level_configuration.h"

namespace game {

PrepareNeededElementTypes::PrepareNeededElementTypes(LazyResolve<IEcsContextHandler>& contextHandler)
    : _contextHandler(contextHandler), _handler(contextHandler.Value()),
      _levels(_handler->Contexts().game->getGroup(GameMatcher::LevelConfiguration())) {}

void PrepareNeededElementTypes::Construct(engine::di::Container& container) {
    _gameConfigurationService = container.resolve<GameConfigurationService>();
}

void PrepareNeededElementTypes::execute() {
    GameEntity* level = _levels.getSingleEntity();
    if (level == nullptr || level->isWinCondition())
        return;
    const auto& configuration = level->levelConfiguration().Value;
    if (!configuration)
        return;

    Contexts& contexts = _handler->Contexts();
    const bool infinity = level->isInfinity();
    for (const auto& levelElement : configuration->levelElements) {
        if (!levelElement || !levelElement->elementConfiguration)
            continue;
        const ElementConfiguration& element = *levelElement->elementConfiguration;
        const ElementType type = element.elementType;

        int count = 1;
        if (type != ElementType::Cat_PIRATE) {
            const auto live = static_cast<int>(GetEntitiesWithElementType(*contexts.element, type).size());
            const auto pending = static_cast<int>(GetEntitiesWithNeededElementType(*contexts.game, type).size());
            int completed = 0;
            if (!infinity) {
                const StatisticEntity* statistic = GetEntityWithStatisticsElementType(*contexts.statistic, type);
                if (statistic != nullptr && statistic->hasCompletedAmount())
                    completed = statistic->completedAmount().Value;
            }
            count = levelElement->amount - completed - live - pending;
            if (count <= 0)
                continue;
        }

        BaseBehaviourConfigurer* behaviour = element.BehaviourConfigurer();
        for (int i = 0; i < count; ++i) {
            if (behaviour != nullptr &&
                !behaviour->CheckBehaviourPossibility(_contextHandler, *_gameConfigurationService))
                continue;
            _handler->CreateEntity<GameEntity>()->AddNeededElementType(type);
        }
    }
}

} // namespace game
