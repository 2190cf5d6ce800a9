#pragma once
// The advertisement on screen: while the ad network shows an ad, a full-screen placeholder lies above everything
// (popups included) with the kind of ad, a countdown and a close control. It takes every pointer, so nothing
// below it can be pressed while the ad runs.
#include "engine/rx/disposable.h"
#include "engine/sdk/ad_network.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/popups/popup_kit.h"

#include <memory>

namespace game {

class AdOverlay {
public:
    /// Above the popups and the pause button.
    static constexpr int kZOrder = 1000;
    static constexpr const char* kNodeName = "AdOverlay";
    static constexpr const char* kCloseButtonName = "AdCloseButton";

    /// Builds the overlay, hidden, under `parent` (the popups' canvas root).
    AdOverlay(engine::ui::UiNode& parent, std::shared_ptr<engine::sdk::AdNetwork> network, const PopupKit& kit);
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    /// Once per frame: shown while an ad runs, with its countdown.
    void Update();

    [[nodiscard]] bool Visible() const { return _root->visible(); }
    /// What the close control does (Esc and the back key too): ends the advertisement now.
    void Close() { _network->closeShowing(); }
    /// The countdown as shown ("Reward in 3 s").
    [[nodiscard]] const std::string& CountdownText() const { return _countdown->text(); }
    [[nodiscard]] engine::ui::Button& CloseButton() const { return *_close; }

private:
    engine::ui::UiNode& _parent;
    std::shared_ptr<engine::sdk::AdNetwork> _network;
    engine::ui::Image* _root = nullptr;
    engine::ui::Text* _title = nullptr;
    engine::ui::Text* _kind = nullptr;
    engine::ui::Text* _countdown = nullptr;
    engine::ui::Text* _hint = nullptr;
    engine::ui::Button* _close = nullptr;
    int _shownSeconds = -1;
    bool _shownRewarded = false;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game
