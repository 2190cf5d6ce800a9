#pragma once
// Buying boosters with the session's gold, and announcing every booster the player receives.
#include "engine/ecs/matcher.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "game/components/enums.h"
#include "game/core/util/lazy_resolve.h"

#include <memory>

namespace game {

class BoosterContainer;
class GameStatService;
class IEcsContextHandler;
struct BoosterData;

/// Project-wide. A purchase pays from the gold of the scene's session statistic entity; a received booster is
/// pushed to OnBoosterDataReceived(), where the game scene's listener puts it on the water. Without a loaded game
/// scene nobody listens, and a purchase finds no session statistic and does nothing.
class BoosterService {
public:
    /// `boosterContainer` and `contextHandler` must not be null; `gameStatService` is kept but not used.
    BoosterService(std::shared_ptr<const BoosterContainer> boosterContainer,
                   std::shared_ptr<GameStatService> gameStatService,
                   std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler);

    /// Buys a booster of `boosterType` when the session statistic entity (SessionStatistic and ScoreAmount) holds
    /// at least its cost in gold: the gold is lowered in place (no component event, so nothing reacting to gold
    /// changes runs) and the booster is received. Nothing happens without that entity, with too little gold or for
    /// a type the container does not offer.
    void BuyBooster(BoosterType boosterType);
    /// Pushes the record of `boosterType` to OnBoosterDataReceived(); nothing for a type the container lacks.
    void ReceiveBooster(BoosterType boosterType);
    /// The entity whose gold pays for boosters: the session statistic (SessionStatistic and ScoreAmount).
    [[nodiscard]] static engine::ecs::Matcher SessionGoldMatcher();
    /// Every received booster's record, in the order received.
    [[nodiscard]] engine::rx::Observable<std::shared_ptr<const BoosterData>> OnBoosterDataReceived() const {
        return _boosterDataSubject.asObservable();
    }

private:
    std::shared_ptr<const BoosterContainer> _boosterContainer;
    std::shared_ptr<GameStatService> _gameStatService;
    std::shared_ptr<LazyResolve<IEcsContextHandler>> _contextHandler;
    engine::rx::Subject<std::shared_ptr<const BoosterData>> _boosterDataSubject;
};

} // namespace game
