#include "game/core/ecs/systems/spawner/prepare_needed_element_types.h"

#include "game/core/configuration/game_configuration_service.h"
#include "game/core/configuration/level_configuration.h"

#include <algorithm>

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
    for (engine::ecs::GroupBase* group : _answerGroups)
        group->removeObserver(this);
}

bool PrepareNeededElementTypes::hearAnswers(BaseBehaviourConfigurer& behaviour) {
    for (const auto& [heard, holds] : _heardBehaviours)
        if (heard == &behaviour)
            return holds;
    std::vector<engine::ecs::GroupBase*> groups;
    const bool holds = behaviour.RefusalReads(_handler->Contexts(), groups);
    _heardBehaviours.emplace_back(&behaviour, holds);
    if (!holds)
        return false;
    for (engine::ecs::GroupBase* group : groups) {
        // A replaced value reaches an observer as the old one leaving and the new one coming, so hearing members
        // come and go hears the replacements too.
        if (std::find(_watched.begin(), _watched.end(), group) != _watched.end()) {
            _answersReadCounted = true;
            continue;
        }
        if (std::find(_answerGroups.begin(), _answerGroups.end(), group) != _answerGroups.end())
            continue;
        _answerGroups.push_back(group);
        group->addObserver(this);
    }
    return true;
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
    else if (&group == _watched[2] || &group == _watched[3])
        _stale = true;
    else {
        ++_answerChanges; // one of the groups behaviour answers read
        return;
    }
    if (_answersReadCounted)
        ++_answerChanges;
}

void PrepareNeededElementTypes::ask(Asking& asking) {
    BaseBehaviourConfigurer* behaviour = asking.behaviour;
    for (int i = 0; i < asking.missing; ++i) {
        if (behaviour != nullptr) {
            // Nothing the refusal read has changed since: it would refuse again, and a refusal changes nothing.
            if (asking.refused && asking.answerChanges == _answerChanges && asking.revision == behaviour->Revision())
                continue;
            if (!behaviour->CheckBehaviourPossibility(_contextHandler, *_gameConfigurationService)) {
                asking.refused = asking.refusalHolds;
                asking.answerChanges = _answerChanges;
                asking.revision = behaviour->Revision();
                continue;
            }
            asking.refused = false;
        }
        _handler->CreateEntity<GameEntity>()->AddNeededElementType(asking.type);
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
        for (Asking& asking : _asking)
            ask(asking);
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
        BaseBehaviourConfigurer* behaviour = element.BehaviourConfigurer();
        _asking.push_back({type, missing, behaviour, behaviour != nullptr && hearAnswers(*behaviour)});
        ask(_asking.back());
    }
}

} // namespace game
