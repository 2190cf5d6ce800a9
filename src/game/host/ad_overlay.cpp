/*
 * Builds a hidden tree of nodes once, then polls the ad network from Update to show, refresh or
 * hide it. The close button does not hide anything itself: it asks the network to end the ad, and
 * the overlay disappears at an Update that finds no ad showing. The nodes belong to the parent's
 * tree and are kept here as plain pointers, so the parent must outlive the overlay.
 */
#include "game/host/ad_overlay.h"

#include <cmath>
#include <string>

namespace game {
namespace {

engine::ui::Text& addText(engine::ui::UiNode& parent, const char* name, std::shared_ptr<engine::render::Font> font,
                          engine::Vector2 offset, engine::Vector2 size, float fontSize) {
    auto& text = parent.emplaceChild<engine::ui::Text>(name, std::move(font));
    text.setLayout(engine::ui::Layout::at(engine::ui::Anchor::Center, offset, size));
    text.setFontSize(fontSize);
    return text;
}

} // namespace

AdOverlay::AdOverlay(engine::ui::UiNode& parent, std::shared_ptr<engine::sdk::AdNetwork> network, const PopupKit& kit)
    : _parent(parent), _network(std::move(network)) {
    auto& root = parent.emplaceChild<engine::ui::Image>(kNodeName, engine::Color{12, 16, 28, 240});
    root.setLayout(engine::ui::Layout::stretch());
    root.setBlocksPointer(true);
    root.setZOrder(kZOrder);
    root.setVisible(false);
    _root = &root;

    auto& frame = root.emplaceChild<engine::ui::Image>("AdFrame", engine::Color{40, 52, 84, 255});
    frame.setLayout(engine::ui::Layout::at(engine::ui::Anchor::Center, {0.0f, 0.0f}, {860.0f, 1100.0f}));
    frame.setCornerRadius(36.0f);
    // Title and countdown fall back to the regular font when the kit has no title font.
    _title =
        &addText(frame, "AdTitle", kit.titleFont ? kit.titleFont : kit.font, {0.0f, -360.0f}, {800.0f, 90.0f}, 64.0f);
    _title->setText("Advertisement");
    _kind = &addText(frame, "AdKind", kit.font, {0.0f, -240.0f}, {800.0f, 70.0f}, 44.0f);
    _countdown =
        &addText(frame, "AdCountdown", kit.titleFont ? kit.titleFont : kit.font, {0.0f, 0.0f}, {800.0f, 120.0f}, 84.0f);
    _hint = &addText(frame, "AdHint", kit.font, {0.0f, 260.0f}, {800.0f, 70.0f}, 36.0f);
    _hint->setColor({200, 210, 230, 255});

    auto& close = root.emplaceChild<engine::ui::Button>(kCloseButtonName, engine::Color{230, 230, 235, 255});
    close.setLayout(engine::ui::Layout::at(engine::ui::Anchor::TopRight, {-40.0f, 40.0f}, {180.0f, 96.0f}));
    close.setCornerRadius(48.0f);
    auto& label = addText(close, "AdCloseLabel", kit.font, {0.0f, 0.0f}, {180.0f, 96.0f}, 40.0f);
    label.setText("Close");
    label.setColor({30, 30, 40, 255});
    _close = &close;
    // The handler captures this, so the subscription must not outlive the overlay.
    _subscriptions.add(close.onClick().subscribe([this](const engine::rx::Unit&) { Close(); }));
}

AdOverlay::~AdOverlay() {
    // The click subscription ends before the button it listens to is removed with the root.
    _subscriptions.dispose();
    _parent.removeChild(*_root);
}

void AdOverlay::Update() {
    const auto showing = _network->showing();
    if (!showing) {
        if (_root->visible())
            _root->setVisible(false);
        return;
    }
    const bool rewarded = showing->format == engine::sdk::AdFormat::Rewarded;
    // Rounded up, so 2.1 seconds left reads as 3 and 0 appears once no time is left.
    const int seconds = static_cast<int>(std::ceil(showing->durationSeconds - showing->elapsedSeconds));
    // Texts are rewritten when the displayed second or the kind changes, not on each frame.
    // Visibility is part of the test because a new ad may start with the same second and kind as
    // the last one shown.
    if (_root->visible() && seconds == _shownSeconds && rewarded == _shownRewarded)
        return;
    _root->setVisible(true);
    _shownSeconds = seconds;
    _shownRewarded = rewarded;
    _kind->setText(rewarded ? "Rewarded video" : "Interstitial");
    _countdown->setText((rewarded ? "Reward in " : "Ends in ") + std::to_string(seconds) + " s");
    _hint->setText("Close ends the ad early");
}

} // namespace game
