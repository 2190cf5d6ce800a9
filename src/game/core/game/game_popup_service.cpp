/*
 * Opens six kinds of popup along one path. Each Show method names a popup class and its PopupType
 * and calls Open, which stores the payload in a slot the container reads from and then starts a
 * coroutine to fetch and show the popup. The slots live as long as the service or the container's
 * factories hold them, and are reused by later popups with the same payload type. Nobody waits for
 * the coroutine, so a Show call can return before its popup is visible.
 */
#include "game/core/game/game_popup_service.h"

#include "engine/di/container.h"
#include "game/core/ecs/systems/no_internet_connection_payload.h"
#include "game/core/ecs/systems/result/lose_popup_payload.h"
#include "game/core/ecs/systems/result/pirate_popup_payload.h"
#include "game/core/ecs/systems/result/win_popup_payload.h"
#include "game/core/game/pause_popup_payload.h"
#include "game/core/game/rate_us_popup_payload.h"
#include "game/core/ui/popups/lose_popup.h"
#include "game/core/ui/popups/no_internet_connection_popup.h"
#include "game/core/ui/popups/pause_popup.h"
#include "game/core/ui/popups/pirate_popup.h"
#include "game/core/ui/popups/rate_us_popup.h"
#include "game/core/ui/popups/win_popup.h"
#include "game/core/ui_manager/i_popups_controller.h"
#include "game/core/util/lazy_resolve.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

namespace game {

using engine::tasks::Task;

namespace {

// Shared by the service's slot map and the container's factory, so a payload replaced through one
// is seen by the other.
template <class T> struct PayloadSlot { std::shared_ptr<T> payload; };

/// Waits for the popup and shows it, without waiting for the show.
template <class TPopup>
Task<> RequestAndShow(std::shared_ptr<IPopupsController> controller, engine::di::Container* container, PopupType type) {
    // The coroutine's own shared_ptr keeps the controller alive while it is suspended. The
    // container is only a raw pointer and has to outlive the request.
    Task<TPopup*> request = controller->Get<TPopup>(type, *container);
    TPopup* popup = co_await request;
    // A null popup ends the request without showing anything.
    if (popup)
        popup->Show(false).forget();
}

} // namespace

void GamePopupService::InstallSceneBinding(engine::di::Container& scene) {
    scene.bind<GamePopupService>()
        .to<IGamePopupService, INoInternetPopupService>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<GamePopupService>(scope, scope.resolve<IPopupsController>());
        })
        .asSingle();
    scene.resolve<LazyResolve<IGamePopupService>>()->With(scene);
}

GamePopupService::GamePopupService(engine::di::Container& container,
                                   std::shared_ptr<IPopupsController> popupsController)
    : _container(container), _popupsController(std::move(popupsController)) {
    if (!_popupsController)
        throw std::invalid_argument("GamePopupService needs a popups controller");
}

template <class TPayload> void GamePopupService::BindPayload(std::shared_ptr<TPayload> payload) {
    // Keyed by payload type; the first use of a type inserts a null entry, which the next check
    // fills.
    auto& slot = _payloadSlots[std::type_index(typeid(TPayload))];
    if (!slot) {
        auto typed = std::make_shared<PayloadSlot<TPayload>>();
        // The factory captures the slot, not the payload. On a second win popup the slot is found,
        // no new binding is made, and only the pointer inside it changes.
        _container.bind<TPayload>()
            .fromFactory([typed](engine::di::Container&) { return typed->payload; })
            .asTransient();
        slot = typed;
    }
    // The map holds shared_ptr<void>; the cast back is valid because the key is the same TPayload
    // the slot was created with. The slot then owns the payload until the next one of that type
    // replaces it.
    std::static_pointer_cast<PayloadSlot<TPayload>>(slot)->payload = std::move(payload);
}

template <class TPopup, class TPayload> void GamePopupService::Open(PopupType type, std::shared_ptr<TPayload> payload) {
    // A null payload stops here, before the slot is touched, so the earlier payload of that type
    // stays bound and no popup is requested.
    if (!payload) {
        spdlog::error("[GamePopupService] No payload given for popup {}", ToString(type));
        return;
    }
    BindPayload<TPayload>(std::move(payload));
    RequestAndShow<TPopup>(_popupsController, &_container, type).forget();
}

// In this and the following Show methods the popup class and the PopupType value are paired by
// hand; the compiler does not check that they belong together.
void GamePopupService::ShowWinPopup(std::shared_ptr<WinPopupPayload> winPopupPayload) {
    Open<WinPopup>(PopupType::WIN_POPUP, std::move(winPopupPayload));
}

void GamePopupService::ShowLosePopup(std::shared_ptr<LosePopupPayload> losePopupPayload) {
    Open<LosePopup>(PopupType::LOSE_POPUP, std::move(losePopupPayload));
}

void GamePopupService::ShowPiratePopup(std::shared_ptr<PiratePopupPayload> piratePayload) {
    Open<PiratePopup>(PopupType::PIRATE_POPUP, std::move(piratePayload));
}

void GamePopupService::ShowRateUs(std::shared_ptr<RateUsPopupPayload> rateUsPopupPayload) {
    Open<RateUsPopup>(PopupType::RATE_US, std::move(rateUsPopupPayload));
}

void GamePopupService::ShowPausePopup(std::shared_ptr<PausePopupPayload> pausePopupPayload) {
    Open<PausePopup>(PopupType::PAUSE_POPUP, std::move(pausePopupPayload));
}

void GamePopupService::ShowNoInternetPopup(std::shared_ptr<NoInternetConnectionPayload> noInternetConnectionPayload) {
    Open<NoInternetConnectionPopup>(PopupType::NO_INTERNET_CONNECTION, std::move(noInternetConnectionPayload));
}

} // namespace game
