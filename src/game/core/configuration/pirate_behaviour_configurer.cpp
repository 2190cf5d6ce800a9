/*
 * Gives pirates their behaviour element and rations how often a new one is allowed. A check
 * resolves the world, reuses or refreshes the cached groups, fetches the session and level
 * entities, and passes them to CheckPossibility. That method remembers the move count of the last
 * approval, so its answers depend on earlier calls. RefusalReads lists the groups whose data can
 * turn a refusal around.
 */
#include "game/core/configuration/pirate_behaviour_configurer.h"

#include "game/core/configuration/behaviour_creator.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/util/lazy_resolve.h"
#include "game/generated/contexts.h"

#include <stdexcept>

namespace game {

namespace {

engine::ecs::Group<StatisticEntity>& sessionGroup(Contexts& contexts) {
    // The matcher is built once and shared by all worlds, while the group is looked up in the
    // contexts passed in.
    static const engine::ecs::Matcher kSession =
        StatisticMatcher::AllOf({StatisticMatcher::SessionStatistic(), StatisticMatcher::ScoreAmount()});
    return contexts.statistic->getGroup(kSession);
}

engine::ecs::Group<GameEntity>& levelGroup(Contexts& contexts) {
    static const engine::ecs::Matcher kLevel =
        GameMatcher::AllOf({GameMatcher::ScoreMultiplier(), GameMatcher::LevelConfiguration()});
    return contexts.game->getGroup(kLevel);
}

} // namespace

PirateBehaviourConfigurer::PirateBehaviourConfigurer(std::shared_ptr<const PirateConfiguration> configuration)
    : _configuration(std::move(configuration)) {
    if (!_configuration) throw std::invalid_argument("PirateBehaviourConfigurer needs a configuration");
}

void PirateBehaviourConfigurer::ConfigureBehaviour(ElementEntity& element, IBehaviourCreator& creator) {
    ElementEntity* behaviour = creator.CreateElementBehaviour(element);
    behaviour->AddPirate(_configuration);
}

bool PirateBehaviourConfigurer::CheckBehaviourPossibility(LazyResolve<IEcsContextHandler>& contextHandler,
                                                          const GameConfigurationService& gameConfigurationService) {
    const std::shared_ptr<IEcsContextHandler> handler = contextHandler.Value();
    game::Contexts& contexts = handler->Contexts();
    // When neither pointer orders before the other, both share one control block; this works even
    // if the remembered handler has expired. On the first call the remembered one is empty, so the
    // cache gets filled.
    const bool sameHandler = !_world.handler.owner_before(handler) && !handler.owner_before(_world.handler);
    // The contexts are compared too, because cached group pointers are only good for the contexts
    // they came from.
    if (!sameHandler || _world.statistic != contexts.statistic.get() || _world.game != contexts.game.get()) {
        _world = {handler, contexts.statistic.get(), contexts.game.get(), &sessionGroup(contexts),
                  &levelGroup(contexts)};
    }
    const StatisticEntity* session = _world.sessions->getSingleEntity();
    const GameEntity* level = _world.levels->getSingleEntity();
    return CheckPossibility(session, level, gameConfigurationService);
}

bool PirateBehaviourConfigurer::RefusalReads(Contexts& contexts, std::vector<engine::ecs::GroupBase*>& groups) {
    groups.push_back(&sessionGroup(contexts));
    groups.push_back(&levelGroup(contexts));
    // The level group's matcher names neither LastRule nor RuleMoveCount, yet the check reads
    // both, so they need groups of their own.
    groups.push_back(&contexts.game->getGroup(GameMatcher::LastRule()));
    groups.push_back(&contexts.game->getGroup(GameMatcher::RuleMoveCount()));
    return true;
}

bool PirateBehaviourConfigurer::CheckPossibility(const StatisticEntity* sessionStatistic, const GameEntity* levelEntity,
                                                 const GameConfigurationService& gameConfigurationService) {
    if (sessionStatistic == nullptr) return false;
    if (sessionStatistic->scoreAmount().Value < _configuration->abardageCost) return false;
    if (levelEntity == nullptr || levelEntity->isLastRule()) return false;

    // Serves both as the least multiplier and as the move distance between pirates: base 1, delta
    // 1 and a count of 5 give 6.
    const std::int32_t needed = gameConfigurationService.BaseScoreMultiplier() +
                                gameConfigurationService.DeltaScoreMultiplier() *
                                    _configuration->neededScoreCountMultiplier;
    if (levelEntity->scoreMultiplier().Value < needed) return false;

    // A level entity without a move count has made no move yet.
    const std::int32_t moves = levelEntity->hasRuleMoveCount() ? levelEntity->ruleMoveCount().Value : 0;
    // Without this reset, a pirate allowed at move 30 with 6 needed would keep a restarted level
    // waiting until move 36.
    if (moves < _spawnedMoveNumber) { // a new level or a restart reset the count
        _spawnedMoveNumber = 0;
        ++_revision;
    }
    // With 6 needed, pirates are allowed at move 6 and then at 12. Saying yes stores the count, so
    // asking again at the same move is refused while needed is above 0.
    if (moves >= needed + _spawnedMoveNumber) {
        _spawnedMoveNumber = moves;
        ++_revision;
        return true;
    }
    return false;
}

} // namespace game
