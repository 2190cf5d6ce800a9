#include "game/core/ecs/systems/spawner/prepare_needed_element_types.h"

#include "game/core/configuration/game_configuration_service.h"
#include "game/core/configuration/level_configuration.h"

namespace game {

PrepareNeededElementTypes::PrepareNeededElementTypes(LazyResolve<IEcsContextHandler>& contextHandler)
    : _contextHandler(contextHandler), _handler(contextHandler.Value()),
      _levels(_handler->Contexts().game->getGroup(GameMatcher::LevelConfiguration())) {
    Contexts& contexts = _handler->Contexts();
    _watched = {&contexts.element->getGroup(ElementMatcher::ElementType()),
                &contexts.game->getGroup(GameMatcher::NeededElementType()),
                &contexts.statistic->getGroup(
                    StatisticMatcher::AllOf({StatisticMatcher::StatisticsElementType(), StatisticMatcher::CompletedAmount()})),
                &_levels};
    for (engine::ecs::GroupBase* group : _watched)
        group->addObserver(this);
}

PrepareNeededElementTypes::~PrepareNeededElementTypes() {
    for (engine::ecs::GroupBase* group : _watched)
        group->removeObserver(this);
}

void PrepareNeededElementTypes::Construct(engine::di::Container& container) {
    _gameConfigurationService = container.resolve<GameConfigurationService>();
}

void PrepareNeededElementTypes::heard(const engine::ecs::GroupBase& group, const void* component) {
    // Each watched group changes only with its key component, so that is the component handed over.
    if (&group == _watched[0])
        _stale |= static_cast<const ElementTypeComponent*>(component)->Value != ElementType::Cat_PIRATE;
    else if (&group == _watched[1])
        _stale |= static_cast<const NeededElementTypeComponent*>(component)->Value != ElementType::Cat_PIRATE;
    else
        _stale = true;
}

void PrepareNeededElementTypes::ask(ElementType type, int missing, BaseBehaviourConfigurer* behaviour) {
    for (int i = 0; i < missing; ++i) {
        if (behaviour != nullptr && !behaviour->CheckBehaviourPossibility(_contextHandler, *_gameConfigurationService))
            continue;
        _handler->CreateEntity<GameEntity>()->AddNeededElementType(type);
    }
}

void PrepareNeededElementTypes::execute() {
    GameEntity* level = _levels.getSingleEntity();
    if (level == nullptr || level->isWinCondition())
        return;
    const auto& configuration = level->levelConfiguration().Value;
    if (!configuration)
        return;

    const bool infinity = level->isInfinity();
    if (infinity != _countedInfinity) {
        _countedInfinity = infinity;
        _stale = true;
    }
    if (!_stale) {
        // Nothing the counts read changed since they were worked out: the same entries ask again.
        for (const Asking& asking : _asking)
            ask(asking.type, asking.missing, asking.behaviour);
        return;
    }
    // Counting reads the indices as this frame's own spawns change them, entry after entry; a spawn made here
    // marks the counts stale again for the next frame.
    _stale = false;
    _asking.clear();
    Contexts& contexts = _handler->Contexts();
    for (const auto& levelElement : configuration->levelElements) {
        if (!levelElement || !levelElement->elementConfiguration)
            continue;
        const ElementConfiguration& element = *levelElement->elementConfiguration;
        const ElementType type = element.elementType;

        int missing = 1;
        if (type != ElementType::Cat_PIRATE) {
            const auto live = static_cast<int>(GetEntitiesWithElementType(*contexts.element, type).size());
            const auto pending = static_cast<int>(GetEntitiesWithNeededElementType(*contexts.game, type).size());
            int completed = 0;
            if (!infinity) {
                const StatisticEntity* statistic = GetEntityWithStatisticsElementType(*contexts.statistic, type);
                if (statistic != nullptr && statistic->hasCompletedAmount())
                    completed = statistic->completedAmount().Value;
            }
            missing = levelElement->amount - completed - live - pending;
            if (missing <= 0)
                continue;
        }
        _asking.push_back({type, missing, element.BehaviourConfigurer()});
        ask(type, missing, _asking.back().behaviour);
    }
}

} // namespace game
