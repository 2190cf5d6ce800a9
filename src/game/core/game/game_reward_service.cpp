/*
 * Prepares reward offers in two stages: a Prepare method reads the present state and fixes the
 * figures, and the action it attaches does the work when the offer is taken. Offers with a
 * rewarded video add a third stage, the done callback, which changes the entities and then runs
 * the continuation. The closures capture the context handle, the services and the continuation
 * themselves, never `this`, so an offer can outlive this object. Entities are checked again before
 * they are written to, and the continuation runs even when the entity is gone.
 */
#include "game/core/game/game_reward_service.h"

#include "game/ads_manager/i_monetization_controller.h"
#include "game/core/game/game_stat_service.h"
#include "engine/math/saturating.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace game {
namespace {

using E = ElementComponentsLookup;
using S = StatisticComponentsLookup;

constexpr const char* kWinRestoreHpPlacement = "win_restore_hp";
constexpr const char* kLoseRestoreHpPlacement = "lose_restore_hp";
// A prefix: the multiplier is appended when the video is requested, giving "increase_gold_x2" or
// "increase_gold_x3".
constexpr const char* kIncreaseGoldPlacement = "increase_gold_x";
constexpr const char* kPirateRestartPlacement = "pirate_restart";
constexpr const char* kRestoreHpParameter = "restore_hp";

// Returns the pointer so that the constructor can check each argument inside its initializer list.
template <class T> std::shared_ptr<T> required(std::shared_ptr<T> p, const char* what) {
    if (!p)
        throw std::invalid_argument(std::string("GameRewardService needs ") + what);
    return p;
}

/// An entity an offer holds on to until it is taken: gone once the entity is destroyed, even if its object has
/// been reused for another entity since.
template <class TEntity> class HeldEntity {
public:
    explicit HeldEntity(TEntity* entity) : _entity(entity), _creationIndex(entity ? entity->creationIndex() : -1) {}
    [[nodiscard]] TEntity* get() const {
        // A reused object can be enabled again, so the enabled flag alone is not enough. If the
        // entity was held with creation index 12 and its object now carries 40, the result is
        // null.
        if (_entity == nullptr || !_entity->isEnabled() || _entity->creationIndex() != _creationIndex)
            return nullptr;
        return _entity;
    }

private:
    TEntity* _entity;
    int _creationIndex;
};

/// The boat: the element with both a boat configuration and health (null when there is none).
ElementEntity* findBoat(Contexts& contexts) {
    ElementEntity* boat =
        contexts.element->getGroup(ElementMatcher::AllOf({E::BoatConfiguration, E::Health})).getSingleEntity();
    // A boat whose configuration pointer is null counts as no boat, so callers may go on to
    // maxHealthOf.
    return boat != nullptr && boat->boatConfiguration().Value != nullptr ? boat : nullptr;
}

/// The held boat if it is still the boat.
ElementEntity* liveBoat(const HeldEntity<ElementEntity>& held) {
    // Checks the components again, since they may have been removed between building the offer and
    // the callback.
    ElementEntity* boat = held.get();
    return boat != nullptr && boat->hasHealth() && boat->hasBoatConfiguration() &&
                   boat->boatConfiguration().Value != nullptr
               ? boat
               : nullptr;
}

// The configuration must not be null; callers get the boat from findBoat first, which ensures it.
int maxHealthOf(const ElementEntity& boat) {
    return boat.boatConfiguration().Value->maxHealth;
}

StatisticEntity* findSessionStatistic(Contexts& contexts) {
    // Matching on ScoreAmount too lets callers read the session's gold without a further check.
    return contexts.statistic->getGroup(StatisticMatcher::AllOf({S::SessionStatistic, S::ScoreAmount}))
        .getSingleEntity();
}

StatisticEntity* findLevelStatistic(Contexts& contexts) {
    return contexts.statistic->getGroup(StatisticMatcher::AllOf({S::LevelStatistic, S::ScoreAmount})).getSingleEntity();
}

/// Full health and no longer broken.
void repair(ElementEntity& boat) {
    boat.ReplaceHealth(maxHealthOf(boat));
    boat.isMakeBroken(false);
}

// Calling an empty std::function throws, so an offer without a continuation is skipped here.
void run(const GameRewardService::Continuation& action) {
    if (action)
        action();
}

// The meaning of `amount` depends on the offer: health points, the gold multiplier, the gold left
// after paying, or 0 where there is no figure to give.
std::shared_ptr<RewardData> makeReward(int amount, std::string description) {
    auto reward = std::make_shared<RewardData>();
    reward->SetRewardType(RewardType::RESTORE_HEALTH);
    reward->SetAmount(amount);
    reward->SetDescription(std::move(description));
    return reward;
}

} // namespace

GameRewardService::GameRewardService(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler,
                                     std::shared_ptr<GameStatService> gameStatService,
                                     std::shared_ptr<IMonetizationController> monetizationController)
    : _contextHandler(required(std::move(contextHandler), "the entity context handle")),
      _gameStatService(required(std::move(gameStatService), "GameStatService")),
      _monetizationController(required(std::move(monetizationController), "a monetization controller")) {}

std::shared_ptr<RewardData> GameRewardService::PrepareWinpopupRewardData(Continuation winAction) {
    ElementEntity* boat = findBoat(_contextHandler->Value()->Contexts());
    if (boat == nullptr)
        return nullptr;
    const int delta = maxHealthOf(*boat) - boat->health().Value;
    if (delta <= 0)
        return nullptr;
    // With a maximum of 20, a health of 12 misses 8 and is offered 5, while a health of 18 misses
    // 2 and is offered 2.
    const int amount = std::min(delta, kMaxRestoredHealth);
    auto reward = makeReward(amount, std::to_string(amount));

    // Granted whatever the advertisement reports: only a missing callback withholds the reward.
    IMonetizationController::DoneCallback onDone = [handle = _contextHandler, held = HeldEntity(boat), amount,
                                                    winAction = std::move(winAction)](bool) {
        // The count starts from 0 when the component is absent, and it goes up even if the boat no
        // longer exists.
        if (StatisticEntity* session = findSessionStatistic(handle->Value()->Contexts()))
            session->ReplaceTotalWinRewardShowed(
                engine::saturatingAdd(session->hasTotalWinRewardShowed() ? session->totalWinRewardShowed().Value : 0, 1));
        // Adds to the health the boat has at this moment: an offer of 5 built at health 12 gives
        // 17 if nothing has changed since.
        if (ElementEntity* b = liveBoat(held))
            b->ReplaceHealth(engine::saturatingAdd(b->health().Value, amount));
        run(winAction);
    };
    // Building the offer shows nothing; the video is requested when this action runs.
    reward->SetAction([monetization = _monetizationController, onDone = std::move(onDone), amount] {
        monetization->ShowRewardedVideo(
            onDone, kWinRestoreHpPlacement,
            AnalyticsProperties{{kRestoreHpParameter, AnalyticsValue{std::int32_t{amount}}}});
    });
    return reward;
}

std::shared_ptr<RewardData> GameRewardService::PrepareLosePopupRewardData(Continuation action) {
    ElementEntity* boat = findBoat(_contextHandler->Value()->Contexts());
    if (boat == nullptr)
        return nullptr;
    // Kept for the callback, which starts from this value and not from the boat's health at that
    // time.
    const int health = boat->health().Value;
    const int delta = maxHealthOf(*boat) - health;
    if (delta <= 0)
        return nullptr;
    const int amount = std::min(delta, kMaxRestoredHealth);
    auto reward = makeReward(amount, std::to_string(amount));

    IMonetizationController::DoneCallback onDone = [handle = _contextHandler, held = HeldEntity(boat), health, amount,
                                                    action = std::move(action)](bool) {
        if (StatisticEntity* session = findSessionStatistic(handle->Value()->Contexts()))
            session->ReplaceTotalLoseRewardShowed(
                engine::saturatingAdd(session->hasTotalLoseRewardShowed() ? session->totalLoseRewardShowed().Value : 0, 1));
        if (ElementEntity* b = liveBoat(held)) {
            // Replaces the health instead of adding to it. Built at health -3 with a maximum of
            // 20, 23 points are missing, the amount is 5 and the boat ends at 5; without the max
            // it would end at 2. For a starting health of 0 or more the sum stays within the
            // maximum, as the amount is never more than what is missing.
            b->ReplaceHealth(std::max(health, 0) + amount);
            b->isMakeBroken(false);
        }
        run(action);
    };
    reward->SetAction([monetization = _monetizationController, onDone = std::move(onDone)] {
        monetization->ShowRewardedVideo(onDone, kLoseRestoreHpPlacement, std::nullopt);
    });
    return reward;
}

std::shared_ptr<RewardData> GameRewardService::PrepareGoldIncreaseWinpopupRewardData(Continuation action) {
    Contexts& contexts = _contextHandler->Value()->Contexts();
    StatisticEntity* session = findSessionStatistic(contexts);
    ElementEntity* boat = findBoat(contexts);
    if (session == nullptr || boat == nullptr)
        return nullptr;
    // The boat entity's health is compared with the maximum from GameStatService; at or above it
    // the multiplier is 3.
    const int multiplier = boat->health().Value >= _gameStatService->MaxBoatHp() ? 3 : 2;
    auto reward = makeReward(multiplier, "x" + std::to_string(multiplier));

    IMonetizationController::DoneCallback onDone = [handle = _contextHandler, held = HeldEntity(session), multiplier,
                                                    action = std::move(action)](bool) {
        // The level statistic is looked up when the callback runs, so its gold is the figure of
        // that moment, while the session entity was fixed when the offer was built.
        StatisticEntity* level = findLevelStatistic(handle->Value()->Contexts());
        StatisticEntity* s = held.get();
        if (level != nullptr && s != nullptr && s->hasScoreAmount())
            s->ReplaceScoreAmount(engine::saturatingAdd(
                s->scoreAmount().Value, engine::saturatingMul(level->scoreAmount().Value, multiplier - 1)));
        run(action);
    };
    reward->SetAction([monetization = _monetizationController, onDone = std::move(onDone), multiplier] {
        monetization->ShowRewardedVideo(onDone, kIncreaseGoldPlacement + std::to_string(multiplier), std::nullopt);
    });
    return reward;
}

std::shared_ptr<RewardData> GameRewardService::PrepareLosePopupPayForHealthRewardData(Continuation action) {
    StatisticEntity* session = findSessionStatistic(_contextHandler->Value()->Contexts());
    if (session == nullptr)
        return nullptr;
    // Gold of 900 leaves 0 and gives no offer, 901 leaves 1 and does. The saturating subtraction
    // keeps a very low balance from wrapping round to a positive one.
    const int remaining = engine::saturatingSub(session->scoreAmount().Value, kHealthPrice);
    if (remaining <= 0)
        return nullptr;
    auto reward = makeReward(remaining, std::to_string(kHealthPrice));
    reward->SetAction([handle = _contextHandler, held = HeldEntity(session), remaining, action = std::move(action)] {
        // Sets the gold to the figure worked out above; the price is not subtracted again here.
        if (StatisticEntity* s = held.get())
            s->ReplaceScoreAmount(remaining);
        // The boat is looked up only now, so the offer can be built without one; the repair is
        // then skipped and the continuation still runs.
        if (ElementEntity* boat = findBoat(handle->Value()->Contexts()))
            repair(*boat);
        run(action);
    });
    return reward;
}

std::shared_ptr<RewardData> GameRewardService::PrepareLosePopupTutorialRewardData(Continuation action) {
    // No figure or text to show, and no state is read until the offer is taken.
    auto reward = makeReward(0, {});
    reward->SetAction([handle = _contextHandler, action = std::move(action)] {
        if (ElementEntity* boat = findBoat(handle->Value()->Contexts()))
            repair(*boat);
        run(action);
    });
    return reward;
}

std::shared_ptr<RewardData> GameRewardService::PreparePirateRewardData(Continuation action) {
    auto reward = makeReward(0, {});
    reward->SetAction([monetization = _monetizationController, action = std::move(action)] {
        // The callback is empty because nothing depends on how the interstitial ends.
        monetization->ShowInterstitial([](bool) {}, kPirateRestartPlacement, std::nullopt);
        run(action);
    });
    return reward;
}

std::shared_ptr<RewardData> GameRewardService::PrepareHealthRewardData(Continuation action) {
    // Works on the saved health in GameStatService, not on the boat entity, so it needs no running
    // level.
    const int delta = _gameStatService->MaxBoatHp() - _gameStatService->CurrentHP();
    if (delta <= 0)
        return nullptr;
    const int amount = std::min(delta, kMaxRestoredHealth);
    auto reward = makeReward(amount, std::to_string(amount));
    reward->SetAction([stats = _gameStatService, amount, action = std::move(action)] {
        // Reads the saved health again when taken and adds the fixed amount. SetCurrentHP notifies
        // its subscribers before the continuation runs.
        stats->SetCurrentHP(stats->CurrentHP() + amount);
        run(action);
    });
    return reward;
}

} // namespace game
