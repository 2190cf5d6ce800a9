/*
 * Handles a boarding pirate in two stages: the frame step pauses the game, counts the black cat
 * and prepares a popup, and the popup later runs one of two closures. Paying goes through PayCost,
 * which keeps the same level going; the restart offer goes through sendLostLevel and RestartLevel.
 * Both ways show the interface and resume with the trigger that paused the game.
 */
#include "game/core/ecs/systems/result/pirate_action_system.h"
#include "engine/math/saturating.h"

#include "game/core/configuration/level_configuration.h"
#include "game/core/configuration/level_service.h"
#include "game/core/configuration/pirate_configuration.h"
#include "game/core/ecs/systems/result/pirate_popup_payload.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/game/game_analytic_service.h"
#include "game/core/game/session_progress_saver.h"
#include "game/core/game/game_reward_service.h"
#include "game/core/game/i_game_popup_service.h"
#include "game/core/ui/i_game_ui_controller.h"

#include <spdlog/spdlog.h>

namespace game {

using EL = ElementComponentsLookup;

namespace {

// A statistic entity without the component counts as 0, so its first cat makes 1. The saturating
// add keeps a full counter at its limit instead of wrapping.
void addBlackCat(StatisticEntity& statistic) {
    const int caught = statistic.hasBlackCatCatched() ? statistic.blackCatCatched().Value : 0;
    statistic.ReplaceBlackCatCatched(engine::saturatingAdd(caught, 1));
}

} // namespace

// Members are initialised in the order the class declares them, so _elements has to stay declared
// ahead of the groups taken from it.
PirateActionSystem::PirateActionSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : _elements(*contextHandler.Value()->Contexts().element),
      _boardingPirates(_elements.getGroup(ElementMatcher::AllOf({EL::Behaviour, EL::Pirate, EL::MakeAttack}))),
      _levelElements(_elements.getGroup(ElementMatcher::ElementType())),
      _boats(_elements.getGroup(ElementMatcher::PlayerMarker())),
      _levels(contextHandler.Value()->Contexts().game->getGroup(GameMatcher::LevelConfiguration())),
      _statistics(*contextHandler.Value()->Contexts().statistic) {}

void PirateActionSystem::Construct(engine::di::Container& container) {
    _levelService = container.resolve<LevelService>();
    _gameRewardService = container.resolve<GameRewardService>();
    _gameElementFactory = container.resolve<GameElementFactory>();
    _pauseService = container.resolve<PauseService>();
    _gamePopupService = container.tryResolve<IGamePopupService>();
    _gameUIController = container.tryResolve<IGameUIController>();
    _gameAnalyticService = container.tryResolve<GameAnalyticService>();
    _progressSaver = container.tryResolve<SessionProgressSaver>();
}

void PirateActionSystem::execute() {
    if (_boardingPirates.empty()) return;
    _boardingPirates.getEntities(_buffer); // taking MakeAttack off leaves the group
    for (ElementEntity* pirate : _buffer) board(*pirate);
    _buffer.clear();
}

void PirateActionSystem::board(ElementEntity& pirate) {
    // Taken off before the level check, so a pirate that boards outside a level also leaves the
    // group and is not handled again next frame.
    pirate.isMakeAttack(false);
    GameEntity* level = _levels.getSingleEntity();
    if (!level) return; // nothing to pause or to restart outside a level
    _pauseService->PauseGame(this);
    if (_gameUIController) _gameUIController->SetActive(false);

    // The pay closure copies this shared pointer, so the configuration stays alive even if the
    // pirate is gone when the player pays. Without one, the check below uses a cost of 0.
    std::shared_ptr<const PirateConfiguration> configuration = pirate.pirate().Value;
    const int cost = configuration ? configuration->abardageCost : 0;
    auto payload = std::make_shared<PiratePopupPayload>();
    if (StatisticEntity* session = _statistics.SessionStatistic()) {
        addBlackCat(*session);
        // With a cost of 50, a balance of 50 gets the pay action and 49 leaves it empty.
        if (session->scoreAmount().Value >= cost) {
            payload->SetPayAction([this, configuration, session] {
                // The popup can be answered much later; a session entity that is no longer enabled
                // is not charged.
                if (!session->isEnabled()) return;
                PayCost(configuration ? *configuration : PirateConfiguration{}, *session);
            });
        }
    }
    // Counted before the offer can run, so a lost-level report includes this cat.
    if (StatisticEntity* levelStatistic = _statistics.LevelStatistic()) addBlackCat(*levelStatistic);

    // The loss is reported only when this offer runs, so paying sends no lost level. The report
    // reads the statistics before the restart replaces the level.
    payload->SetRewardData(_gameRewardService->PreparePirateRewardData([this, level] {
        sendLostLevel();
        RestartLevel(*level);
    }));
    if (_gamePopupService) _gamePopupService->ShowPiratePopup(std::move(payload));
    SaveLevelProgress(_progressSaver.get()); // the black cat counts whatever the player chooses
}

void PirateActionSystem::sendLostLevel() {
    // The figures come from this one entity, including its own LevelConfiguration; an optional
    // component it lacks is reported as 0.
    const StatisticEntity* levelStatistic = _statistics.LevelStatistic();
    if (!levelStatistic) return;
    const LevelConfiguration* configuration =
        levelStatistic->hasLevelConfiguration() ? levelStatistic->levelConfiguration().Value.get() : nullptr;
    LevelAnalyticPayload analytic;
    analytic.SetLevel(configuration ? configuration->level : 0);
    analytic.SetScore(levelStatistic->scoreAmount().Value);
    analytic.SetLevelTime(levelStatistic->hasLevelTimer() ? levelStatistic->levelTimer().Value : 0.0f);
    analytic.SetLevelHP(levelStatistic->hasLosedHP() ? levelStatistic->losedHP().Value : 0);
    analytic.SetResultType(LevelResultType::Lose);
    analytic.SetDifficulty(configuration ? configuration->LevelDifficulty() : 0.0f);
    analytic.SetBlackCats(levelStatistic->hasBlackCatCatched() ? levelStatistic->blackCatCatched().Value : 0);
    SendLevelAnalytic(_gameAnalyticService.get(), analytic);
}

void PirateActionSystem::PayCost(const PirateConfiguration& configuration, StatisticEntity& sessionStatistic) {
    // A separate behaviour entity counts down the ticks, and its closing action lifts the
    // invulnerability. Without a boat the gold is still taken and the game resumes.
    if (ElementEntity* boat = _boats.getSingleEntity()) {
        const std::int64_t boatIndex = boat->index().Value;
        GameEntity* timer = _gameElementFactory->GenerateBehaviour(0, boatIndex);
        boat->isInvulnerability(true);
        timer->AddTickLifetime(kPaidInvulnerabilityTicks);
        ElementContext* elements = &_elements;
        // Looked up again when the time is up: the boat may have gone meanwhile.
        timer->AddAfterLifetimeAction([elements, boatIndex] {
            if (ElementEntity* b = GetEntityWithIndex(*elements, boatIndex)) b->isInvulnerability(false);
        });
    }
    sessionStatistic.ReplaceScoreAmount(
        engine::saturatingSub(sessionStatistic.scoreAmount().Value, configuration.abardageCost));
    if (_gameUIController) _gameUIController->SetActive(true);
    _pauseService->ResumeGame(this);
    SaveLevelProgress(_progressSaver.get()); // the price is paid for good
}

void PirateActionSystem::RestartLevel(GameEntity& level) {
    // Cleared before the configuration is replaced, so the marks fall on the lost level's
    // elements. The boat's health is not changed here.
    DisposeLevelElements(_levelElements);
    std::shared_ptr<const LevelConfiguration> again = _levelService->GetLevel(LevelNumberOf(level));
    spdlog::info("Restart level: {}", again->level);
    level.ReplaceLevelConfiguration(std::move(again));
    if (_gameUIController) _gameUIController->SetActive(true);
    _pauseService->ResumeGame(this);
    SaveLevelProgress(_progressSaver.get());
}

} // namespace game
