#pragma once
// Decides after a win whether to ask the player to rate the game, opens the prompt and records the answer.
#include "engine/di/lifecycle.h"
#include "game/core/util/lazy_resolve.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace game {

class GameStatService;
class IGamePopupService;
class InternetConnectionService;
class IRateUsPlatformHandler;

/// One instance for the run, initialised when the project container starts. The prompt needs at least
/// kMinNeededLevel completed levels and kBaseDeltaLevel × (1 + earlier declines) levels won since the start of
/// this run; a decline silences it until the next run, an acceptance for good.
class RateUsService final : public engine::di::IInitializable {
public:
    static constexpr std::int32_t kMinNeededLevel = 15;
    static constexpr std::int32_t kBaseDeltaLevel = 5;

    /// `gamePopupService` is the handle to the current scene's popup service; none of the pointers may be null.
    RateUsService(std::shared_ptr<GameStatService> gameStatService,
                  std::shared_ptr<LazyResolve<IGamePopupService>> gamePopupService,
                  std::shared_ptr<InternetConnectionService> internetConnectionService,
                  std::shared_ptr<IRateUsPlatformHandler> rateUsPlatformHandler);

    /// Remembers the saved completed level and decline count of the start of the run.
    void Initialize();
    /// The container's start hook: Initialize().
    void initialize() override { Initialize(); }

    /// Opens the prompt when the rules allow it and answers true (`closeAction` then runs after the player's
    /// answer); answers false otherwise, and the caller goes on by itself.
    bool TryShowRateUsPopup(std::function<void()> closeAction);
    /// Opens the prompt whatever the rules say; does not wait for it.
    void ShowRateUs(std::function<void()> closeAction);

private:
    std::shared_ptr<InternetConnectionService> _internetConnectionService;
    std::shared_ptr<IRateUsPlatformHandler> _rateUsPlatformHandler;
    std::shared_ptr<LazyResolve<IGamePopupService>> _gamePopupService;
    std::shared_ptr<GameStatService> _statService;
    std::int32_t _initialLevel = 0;
    std::int32_t _declinedCount = 0;
    std::int32_t _minNeededLevel = kMinNeededLevel;
    std::int32_t _baseDeltaLevel = kBaseDeltaLevel;
};

} // namespace game
