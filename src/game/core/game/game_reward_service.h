#pragma once
// Builds the reward offers of the win, lose and pirate popups.
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/ecs/systems/result/reward_data.h"
#include "game/core/util/lazy_resolve.h"

#include <functional>
#include <memory>

namespace game {

class GameStatService;
class IMonetizationController;

/// Builds the offers shown on the result popups. Each offer is a RewardData whose action shows an advertisement
/// where the offer asks for one, applies the reward to the level's entities and then runs the continuation the
/// outcome system gave (next level, restart). An offer that does not apply comes back empty. What an offer needs
/// (the boat, the health to restore, the gold left, the multiplier) is fixed when it is built and used as it was
/// when the player takes it. The rewarded offers grant their reward whenever the advertisement reports back,
/// success or not; when it never reports back (no video while offline) nothing happens. One instance for the run;
/// it keeps nothing between offers.
class GameRewardService {
public:
    /// What an offer runs after its reward is applied.
    using Continuation = std::function<void()>;

    /// The most health points an offer restores.
    static constexpr int kMaxRestoredHealth = 5;
    /// The gold price of a full repair after a loss; the player must have more than this.
    static constexpr int kHealthPrice = 900;

    /// `contextHandler` leads to the running scene's entities; every argument is required.
    GameRewardService(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler,
                      std::shared_ptr<GameStatService> gameStatService,
                      std::shared_ptr<IMonetizationController> monetizationController);

    /// Win popup, restore health for a rewarded video ("win_restore_hp"): min(missing health, 5) points, counted
    /// in the session's win rewards. Empty without a boat or at full health.
    [[nodiscard]] std::shared_ptr<RewardData> PrepareWinpopupRewardData(Continuation winAction);
    /// Lose popup, restore health for a rewarded video ("lose_restore_hp"): health becomes max(health, 0) +
    /// min(missing health, 5) and the boat is no longer broken; counted in the session's lose rewards. Empty
    /// without a boat or at full health.
    [[nodiscard]] std::shared_ptr<RewardData> PrepareLosePopupRewardData(Continuation action);
    /// Win popup, multiply the level's gold for a rewarded video ("increase_gold_x<m>"): x3 at full health, else
    /// x2. Empty without a session statistic or a boat.
    [[nodiscard]] std::shared_ptr<RewardData> PrepareGoldIncreaseWinpopupRewardData(Continuation action);
    /// Lose popup, full repair for 900 gold, no advertisement. Empty without a session statistic or unless the
    /// gold exceeds the price; Amount is the gold left after paying.
    [[nodiscard]] std::shared_ptr<RewardData> PrepareLosePopupPayForHealthRewardData(Continuation action);
    /// Lose popup in the tutorial: free full repair. Always offered.
    [[nodiscard]] std::shared_ptr<RewardData> PrepareLosePopupTutorialRewardData(Continuation action);
    /// Pirate popup restart: asks for an interstitial ("pirate_restart") and runs `action` at once, without
    /// waiting for the advertisement. Always offered.
    [[nodiscard]] std::shared_ptr<RewardData> PreparePirateRewardData(Continuation action);
    /// Saved health top-up of min(missing health, 5) points, no advertisement; `action` may be empty. Empty at
    /// full saved health.
    [[nodiscard]] std::shared_ptr<RewardData> PrepareHealthRewardData(Continuation action);

private:
    std::shared_ptr<LazyResolve<IEcsContextHandler>> _contextHandler;
    std::shared_ptr<GameStatService> _gameStatService;
    std::shared_ptr<IMonetizationController> _monetizationController;
};

} // namespace game
