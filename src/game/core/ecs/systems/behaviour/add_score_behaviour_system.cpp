/*
 * Score entities from the game context are poured into the statistic group by execute and removed
 * by cleanup. Since execute leaves them in place, an amount counts once only when cleanup follows
 * each execute. The sound and interface pointers come from Construct and may stay null, in which
 * case the totals still grow without any effect.
 */
#include "game/core/ecs/systems/behaviour/add_score_behaviour_system.h"
#include "engine/math/saturating.h"

#include "game/audio/i_sound_service.h"
#include "game/core/ui/i_game_ui_controller.h"
#include "game/core/util/consts.h"

namespace game {

using EL = ElementComponentsLookup;

AddScoreBehaviourSystem::AddScoreBehaviourSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _scores(contextHandler.Value()->Contexts().game->getGroup(
          GameMatcher::AllOf({GameComponentsLookup::Behaviour, GameComponentsLookup::ScoreAmount}))),
      _statistics(contextHandler.Value()->Contexts().statistic->getGroup(StatisticMatcher::ScoreAmount())),
      _boats(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({EL::PlayerMarker, EL::Position}))),
      _coinSound(Consts::UI::AddCoins) {}

void AddScoreBehaviourSystem::Construct(engine::di::Container& container) {
    _sound = container.tryResolve<ISoundService>();
    _ui = container.tryResolve<IGameUIController>();
}

void AddScoreBehaviourSystem::execute() {
    for (GameEntity* score : _scores) {
        const int amount = score->scoreAmount().Value;
        // Replacing ScoreAmount keeps every statistic in its group.
        for (StatisticEntity* statistic : _statistics) {
            // Zero and negative amounts give no sound or coin but are still added below: an amount
            // of -5 takes a total of 20 to 15.
            if (amount > 0) {
                if (_sound)
                    _sound->PlaySound(_coinSound);
                ElementEntity* boat = _boats.getSingleEntity();
                if (_ui && boat)
                    _ui->ShowCoin(boat->position().Value, amount);
            }
            // Plain int addition would be undefined behaviour once a total left the range of int.
            statistic->ReplaceScoreAmount(engine::saturatingAdd(statistic->scoreAmount().Value, amount));
        }
    }
}

void AddScoreBehaviourSystem::cleanup() {
    if (_scores.empty())
        return;
    _scores.forEach([](GameEntity& score) {
        // Entities that were already destroyed elsewhere are passed over.
        if (score.isEnabled())
            score.destroy();
    });
}

} // namespace game
