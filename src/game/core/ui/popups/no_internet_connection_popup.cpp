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
    auto& panel = pl::AddPanel(*this, {880.0f, 700.0f});
    pl::AddIcon(panel, kit, "Icon", "flash", Layout::at(Anchor::Top, {0.0f, 60.0f}, {180.0f, 180.0f}), pl::kRed);
    pl::AddText(panel, kit, "Title", Layout::at(Anchor::Top, {0.0f, 280.0f}, {820.0f, 100.0f}),
                "No internet connection", 68.0f, pl::kTitleColor, true);
    pl::AddText(panel, kit, "Text", Layout::at(Anchor::Top, {0.0f, 400.0f}, {820.0f, 70.0f}),
                "The game goes on once you are back online", 42.0f);
}

void NoInternetConnectionPopup::Construct(std::shared_ptr<NoInternetConnectionPayload> noInternetConnectionPayload) {
    _noInternetConnectionPayload = std::move(noInternetConnectionPayload);
}

engine::tasks::Task<> NoInternetConnectionPopup::BeforeShow(bool) {
    if (_noInternetConnectionPayload && _noInternetConnectionPayload->NoInternetConnectionAction())
        _noInternetConnectionPayload->NoInternetConnectionAction()();
    return engine::tasks::Task<>::completed();
}

void NoInternetConnectionPopup::Update() {
    if (_closing || !_noInternetConnectionPayload)
        return;
    // Without a check there is nothing to wait for: treat the connection as back.
    const auto& check = _noInternetConnectionPayload->CheckNoInternetConnection();
    if (check && check())
        return;
    _closing = true;
    if (const auto& enabled = _noInternetConnectionPayload->InternetEnabledAction())
        enabled();
    Hide(false).forget();
}

} // namespace game
