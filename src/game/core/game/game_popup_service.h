#pragma once
// GamePopupService: the game's one way to open its popups with a payload. It binds the payload in its scene
// container just before asking the popups controller, so the popup made for the request receives it; the
// popup is shown as soon as the controller hands it over.
#include "game/core/game/i_game_popup_service.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine::di {
class Container;
}

namespace game {

class IPopupsController;
class PausePopupPayload;
enum class PopupType : std::int32_t;

class GamePopupService final : public IGamePopupService {
public:
    /// `container` is the scene container popups are created through (it must outlive the service);
    /// `popupsController` must not be null.
    GamePopupService(engine::di::Container& container, std::shared_ptr<IPopupsController> popupsController);
    /// Binds the scene's service (also as IGamePopupService and INoInternetPopupService, over the project's
    /// IPopupsController) into `scene` and points the project's LazyResolve<IGamePopupService> at it.
    static void InstallSceneBinding(engine::di::Container& scene);

    void ShowWinPopup(std::shared_ptr<WinPopupPayload> winPopupPayload) override;
    void ShowLosePopup(std::shared_ptr<LosePopupPayload> losePopupPayload) override;
    void ShowPiratePopup(std::shared_ptr<PiratePopupPayload> piratePayload) override;
    void ShowRateUs(std::shared_ptr<RateUsPopupPayload> rateUsPopupPayload) override;
    /// The pause popup (the pause controller's request).
    void ShowPausePopup(std::shared_ptr<PausePopupPayload> pausePopupPayload);
    void ShowNoInternetPopup(std::shared_ptr<NoInternetConnectionPayload> noInternetConnectionPayload) override;

private:
    template <class TPopup, class TPayload> void Open(PopupType type, std::shared_ptr<TPayload> payload);
    /// Makes the container resolve TPayload to `payload` from now on (one binding per type, re-pointed).
    template <class TPayload> void BindPayload(std::shared_ptr<TPayload> payload);

    engine::di::Container& _container;
    std::shared_ptr<IPopupsController> _popupsController;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _payloadSlots;
};

} // namespace game
