/*
 * Checks a purchase against the session's gold, takes the price and publishes the booster's record
 * through a subject. BuyBooster finishes through ReceiveBooster, which can also be called alone to
 * hand out a booster without payment.
 */
#include "game/core/boosters/booster_service.h"

#include "game/core/boosters/booster_container.h"
#include "game/core/boosters/booster_data.h"
#include "game/core/ecs/ecs_context_handler.h"

#include <stdexcept>
#include <utility>

namespace game {

BoosterService::BoosterService(std::shared_ptr<const BoosterContainer> boosterContainer,
                               std::shared_ptr<GameStatService> gameStatService,
                               std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler)
    : _boosterContainer(std::move(boosterContainer)), _gameStatService(std::move(gameStatService)),
      _contextHandler(std::move(contextHandler)) {
    if (!_boosterContainer || !_contextHandler)
        throw std::invalid_argument("BoosterService needs its booster container and context handler");
}

void BoosterService::BuyBooster(BoosterType boosterType) {
    const std::shared_ptr<const BoosterData> data = _boosterContainer->Find(boosterType);
    if (!data)
        return;
    // The contexts are fetched again for each purchase, and only after the type is known to be
    // offered.
    StatisticContext& statistic = *_contextHandler->Value()->Contexts().statistic;
    StatisticEntity* session = statistic.getGroup(SessionGoldMatcher()).getSingleEntity();
    if (session == nullptr)
        return;
    // Bound by reference, so the subtraction below changes the component itself.
    int& gold = session->scoreAmount().Value;
    // Gold equal to the cost is enough: 150 gold pays for a cost of 150 and leaves 0.
    if (gold < data->cost)
        return;
    gold -= data->cost;
    ReceiveBooster(boosterType);
}

engine::ecs::Matcher BoosterService::SessionGoldMatcher() {
    return StatisticMatcher::AllOf(
        {StatisticComponentsLookup::SessionStatistic, StatisticComponentsLookup::ScoreAmount});
}

void BoosterService::ReceiveBooster(BoosterType boosterType) {
    if (std::shared_ptr<const BoosterData> data = _boosterContainer->Find(boosterType))
        _boosterDataSubject.onNext(data);
}

} // namespace game
