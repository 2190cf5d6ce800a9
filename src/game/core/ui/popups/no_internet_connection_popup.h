#pragma once
// NoInternetConnectionPopup: shown while the device has no network; it has no buttons and closes by itself
// once the connection is back.
#include "game/core/ui_manager/base_popup.h"

#include <memory>

namespace game {

class NoInternetConnectionPayload;
struct PopupKit;

class NoInternetConnectionPopup final : public BasePopup {
public:
    explicit NoInternetConnectionPopup(const PopupKit& kit);

    /// Keeps the payload.
    void Construct(std::shared_ptr<NoInternetConnectionPayload> noInternetConnectionPayload);
    /// Checks the connection; once it is back, runs the payload's enabled action and hides (once).
    void Update() override;

protected:
    /// Runs the payload's no-connection action.
    engine::tasks::Task<> BeforeShow(bool isImmediately) override;

private:
    std::shared_ptr<NoInternetConnectionPayload> _noInternetConnectionPayload;
    bool _closing = false;
};

} // namespace game
