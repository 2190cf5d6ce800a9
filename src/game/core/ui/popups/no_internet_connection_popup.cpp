/*
 * Shows a message without buttons and polls the payload's connection check until the popup may
 * close. Construct stores the payload, BeforeShow reports the lost connection through it, and
 * Update ends the wait by running the enabled action and hiding the popup. Without a payload both
 * steps do nothing.
 */
#include "game/core/ui/popups/no_internet_connection_popup.h"

#include "game/core/ecs/systems/no_internet_connection_payload.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/core/ui/popups/popup_layout.h"

namespace game {

using engine::ui::Anchor;
using engine::ui::Layout;
namespace pl = popup_layout;

NoInternetConnectionPopup::NoInternetConnectionPopup(const PopupKit& kit)
    : BasePopup(PopupType::NO_INTERNET_CONNECTION, "NoInternetConnectionPopup") {
    pl::AddBackdrop(*this);
    pl::PopupCard& card = pl::AddCard(*this, 880.0f);
    engine::ui::Image& panel = card.Panel();
    const auto row = [](float height) { return Layout::at(Anchor::Top, {}, {820.0f, height}); };
    auto& icon = pl::AddIcon(panel, kit, "Icon", "flash", Layout::at(Anchor::Top, {}, {180.0f, 180.0f}), pl::kRed);
    auto& title = pl::AddText(panel, kit, "Title", row(100.0f), "No internet connection", 68.0f, pl::kTitleColor, true);
    auto& goesOn = pl::AddText(panel, kit, "Text", row(66.0f), "The game goes on", pl::kBodyTextSize);
    auto& online = pl::AddText(panel, kit, "Text2", row(66.0f), "once you are back online", pl::kBodyTextSize);
    // Stacked from the top padding, the rows end at 500, so with the bottom padding the panel is
    // 560 tall.
    card.SetRows({{&icon}, {&title, 30.0f}, {&goesOn, 10.0f}, {&online}});
}

void NoInternetConnectionPopup::Construct(std::shared_ptr<NoInternetConnectionPayload> noInternetConnectionPayload) {
    _noInternetConnectionPayload = std::move(noInternetConnectionPayload);
}

engine::tasks::Task<> NoInternetConnectionPopup::BeforeShow(bool) {
    if (_noInternetConnectionPayload && _noInternetConnectionPayload->NoInternetConnectionAction())
        _noInternetConnectionPayload->NoInternetConnectionAction()();
    // The task is already complete, so this step adds no wait before the popup is shown.
    return engine::tasks::Task<>::completed();
}

void NoInternetConnectionPopup::Update() {
    if (_closing || !_noInternetConnectionPayload)
        return;
    // Without a check there is nothing to wait for: treat the connection as back.
    const auto& check = _noInternetConnectionPayload->CheckNoInternetConnection();
    // True means still offline. With answers true, true, false, the third Update closes the popup
    // and later ones return at the first test.
    if (check && check())
        return;
    // Set before the action and never cleared, so neither a nested nor a later Update can run the
    // action or Hide again.
    _closing = true;
    if (const auto& enabled = _noInternetConnectionPayload->InternetEnabledAction())
        enabled();
    Hide(false).forget();
}

} // namespace game
