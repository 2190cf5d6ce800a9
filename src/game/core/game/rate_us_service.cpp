/*
 * Compares the saved progress with a snapshot taken at the start of the run to decide whether a
 * rating prompt is due. Initialize() must run first, TryShowRateUsPopup() applies the rules, and
 * ShowRateUs() builds the payload whose two actions write the answer back to the saved progress.
 * Those writes are what later calls of TryShowRateUsPopup() test.
 */
#include "game/core/game/rate_us_service.h"
#include "engine/math/saturating.h"

#include "game/core/game/game_stat_service.h"
#include "game/core/game/i_game_popup_service.h"
#include "game/core/game/i_rate_us_platform_handler.h"
#include "game/core/game/internet_connection_service.h"
#include "game/core/game/rate_us_popup_payload.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace game {

RateUsService::RateUsService(std::shared_ptr<GameStatService> gameStatService,
                             std::shared_ptr<LazyResolve<IGamePopupService>> gamePopupService,
                             std::shared_ptr<InternetConnectionService> internetConnectionService,
                             std::shared_ptr<IRateUsPlatformHandler> rateUsPlatformHandler)
    : _internetConnectionService(std::move(internetConnectionService)),
      _rateUsPlatformHandler(std::move(rateUsPlatformHandler)), _gamePopupService(std::move(gamePopupService)),
      _statService(std::move(gameStatService)) {
    // The parameters are already moved from here, so the check has to look at the members.
    if (!_internetConnectionService || !_rateUsPlatformHandler || !_gamePopupService || !_statService)
        throw std::invalid_argument("RateUsService needs its stat, popup, connection and platform services");
}

void RateUsService::Initialize() {
    // Without this snapshot the start level stays 0, and a player at level 40 would seem to have
    // won 40 levels in this run.
    _initialLevel = _statService->CompletedLevel();
    _declinedCount = _statService->DeclineRateUs();
    _minNeededLevel = kMinNeededLevel;
    _baseDeltaLevel = kBaseDeltaLevel;
}

// On false, closeAction is neither run nor kept.
bool RateUsService::TryShowRateUsPopup(std::function<void()> closeAction) {
    if (_statService->RateUsShowed()) return false;
    // A decline in this run raises the saved count above the snapshot, and that difference blocks
    // further prompts until Initialize() runs again.
    if (_statService->DeclineRateUs() != _declinedCount || !_internetConnectionService->HasInternetConnection())
        return false;
    const std::int32_t completedLevel = _statService->CompletedLevel();
    if (completedLevel < _minNeededLevel) return false;
    // Saved counts may hold any int: compare in 64 bits.
    const std::int64_t sinceStart = std::int64_t{completedLevel} - _initialLevel;
    // Started at level 12 with one earlier decline: 5 + 5 × 1 = 10 levels are needed, so level 21
    // is refused and level 22 passes. Started at 3 with none, level 8 would pass here, but the
    // minimum of 15 has already refused it.
    if (sinceStart < std::int64_t{_baseDeltaLevel} + std::int64_t{_baseDeltaLevel} * _declinedCount) return false;
    ShowRateUs(std::move(closeAction));
    return true;
}

void RateUsService::ShowRateUs(std::function<void()> closeAction) {
    auto payload = std::make_shared<RateUsPopupPayload>();
    // Both answers share the one close action; the popup runs only one of them.
    auto close = std::make_shared<std::function<void()>>(std::move(closeAction));
    // The actions capture these shared pointers instead of this, so they stay valid even if the
    // service is destroyed before the player answers.
    std::shared_ptr<GameStatService> stats = _statService;
    std::shared_ptr<IRateUsPlatformHandler> platform = _rateUsPlatformHandler;
    payload->SetDeclineAction([stats, close] {
        // Reads the count again when the answer comes; at the largest int it stays there instead
        // of wrapping.
        stats->SetDeclineRateUs(engine::saturatingAdd(stats->DeclineRateUs(), 1));
        if (*close) (*close)();
    });
    payload->SetAcceptAction([stats, platform, close] {
        // The acceptance is recorded before the store page opens, and the close action runs last.
        stats->SetRateUsShowed(true);
        platform->OpenStorePage();
        if (*close) (*close)();
    });
    payload->SetCurrentDeclineCount(_statService->DeclineRateUs());
    _gamePopupService->Value()->ShowRateUs(std::move(payload));
}

} // namespace game
