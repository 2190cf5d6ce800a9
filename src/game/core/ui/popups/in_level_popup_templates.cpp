/*
 * Builds the table that maps each in-level popup type to a factory. When a factory runs, it takes
 * the shared kit from the container it is given, lays out the popup with it, attaches the show and
 * hide animation if the kit can supply one, and last hands the popup its payload through
 * Construct. The factories capture nothing, so the table can be made before any payload is bound.
 */
#include "game/core/ui/popups/in_level_popup_templates.h"

#include "engine/di/container.h"
#include "game/audio/i_sound_service.h"
#include "game/core/ecs/systems/no_internet_connection_payload.h"
#include "game/core/ecs/systems/result/lose_popup_payload.h"
#include "game/core/ecs/systems/result/pirate_popup_payload.h"
#include "game/core/ecs/systems/result/win_popup_payload.h"
#include "game/core/game/pause_popup_payload.h"
#include "game/core/game/rate_us_popup_payload.h"
#include "game/core/game/rate_us_service.h"
#include "game/core/ui/popups/lose_popup.h"
#include "game/core/ui/popups/no_internet_connection_popup.h"
#include "game/core/ui/popups/pause_popup.h"
#include "game/core/ui/popups/pirate_popup.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/core/ui/popups/rate_us_popup.h"
#include "game/core/ui/popups/win_popup.h"
#include "game/core/ui/tweens/ui_tween_configuration.h"
#include "game/core/ui/tweens/visual_controller.h"
#include "game/core/ui_manager/popup_container.h"

namespace game {

using engine::di::Container;

namespace {

// The ui_tweens.json template every in-level popup shows and hides with.
constexpr const char* kPopupTweens = "popup";

/// The bound kit; its click sound falls back to the sound service bound in the container.
PopupKit KitFor(Container& c) {
    // This is a copy, so filling in the sound below leaves the bound kit unchanged. A kit that
    // already carries a sound keeps it.
    PopupKit kit = *c.resolve<PopupKit>();
    if (!kit.sound)
        kit.sound = c.tryResolve<ISoundService>();
    return kit;
}

/// A popup of type T laid out with the bound kit, with its show and hide animation when the kit has them.
template <class T> std::unique_ptr<T> MakePopup(Container& c) {
    const PopupKit kit = KitFor(c);
    auto popup = std::make_unique<T>(kit);
    // Both parts are needed, since Build is called on one and dereferences the other; if either is
    // missing, no visual controller is set. Build gets the popup by reference, and returning the
    // unique_ptr later does not move the popup itself.
    if (kit.uiTweens && kit.tweens)
        popup->SetVisualController(kit.uiTweens->Build(kPopupTweens, *popup, *kit.tweens));
    return popup;
}

} // namespace

std::shared_ptr<PopupContainer> MakeInLevelPopupContainer() {
    auto table = std::make_shared<PopupContainer>();
    table->Add({PopupType::WIN_POPUP, [](Container& c) -> std::unique_ptr<BasePopup> {
                    auto popup = MakePopup<WinPopup>(c);
                    // The payload is fetched when the popup is made, so it must be bound in the
                    // container by then. The rating service is optional, hence tryResolve.
                    popup->Construct(c.resolve<WinPopupPayload>(), c.tryResolve<RateUsService>());
                    return popup;
                }});
    table->Add({PopupType::LOSE_POPUP, [](Container& c) -> std::unique_ptr<BasePopup> {
                    auto popup = MakePopup<LosePopup>(c);
                    popup->Construct(c.resolve<LosePopupPayload>());
                    return popup;
                }});
    table->Add({PopupType::PIRATE_POPUP, [](Container& c) -> std::unique_ptr<BasePopup> {
                    auto popup = MakePopup<PiratePopup>(c);
                    // The sound service passed here comes straight from the container, so a sound
                    // set only on the kit does not reach this argument.
                    popup->Construct(c.resolve<PiratePopupPayload>(), c.tryResolve<ISoundService>());
                    return popup;
                }});
    table->Add({PopupType::RATE_US, [](Container& c) -> std::unique_ptr<BasePopup> {
                    auto popup = MakePopup<RateUsPopup>(c);
                    popup->Construct(c.resolve<RateUsPopupPayload>());
                    return popup;
                }});
    table->Add({PopupType::PAUSE_POPUP, [](Container& c) -> std::unique_ptr<BasePopup> {
                    auto popup = MakePopup<PausePopup>(c);
                    popup->Construct(c.resolve<PausePopupPayload>(), c.tryResolve<ISoundService>());
                    return popup;
                }});
    table->Add({PopupType::NO_INTERNET_CONNECTION, [](Container& c) -> std::unique_ptr<BasePopup> {
                    auto popup = MakePopup<NoInternetConnectionPopup>(c);
                    popup->Construct(c.resolve<NoInternetConnectionPayload>());
                    return popup;
                }});
    return table;
}

} // namespace game
