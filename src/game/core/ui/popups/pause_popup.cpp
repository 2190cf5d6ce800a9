/*
 * Builds the pause card and connects it to the game and the sound volumes. The constructor only
 * lays out the controls; Construct gives them their behaviour, so it has to run before the popup
 * is of use. Continue runs the payload's action and hides the popup, while the two switches write
 * straight to the sound service.
 */
#include "game/core/ui/popups/pause_popup.h"

#include "game/audio/i_sound_service.h"
#include "game/core/game/pause_popup_payload.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/buttons/toggle.h"
#include "game/core/ui/popups/popup_kit.h"
#include "game/core/ui/popups/popup_layout.h"

namespace game {

using engine::ui::Anchor;
using engine::ui::Layout;
namespace pl = popup_layout;

PausePopup::PausePopup(const PopupKit& kit) : BasePopup(PopupType::PAUSE_POPUP, "PausePopup") {
    pl::AddBackdrop(*this);
    pl::PopupCard& card = pl::AddCard(*this, 860.0f);
    engine::ui::Image& panel = card.Panel();
    auto& title = pl::AddText(panel, kit, "Title", Layout::at(Anchor::Top, {}, {800.0f, 110.0f}), "Paused", 90.0f,
                              pl::kTitleColor, true);
    const engine::Vector2 toggleSize{620.0f, 120.0f};
    _soundToggle =
        &panel.emplaceChild<Toggle>("SoundToggle", "Sound", toggleSize, kit.tweens, kit.buttonSettings, kit.font);
    _soundToggle->setLayout(Layout::at(Anchor::Top, {}, toggleSize));
    // This service plays the switch's click; the volumes are changed through the service given to
    // Construct.
    _soundToggle->GetButton().SetSoundService(kit.sound);
    _musicToggle =
        &panel.emplaceChild<Toggle>("MusicToggle", "Music", toggleSize, kit.tweens, kit.buttonSettings, kit.font);
    _musicToggle->setLayout(Layout::at(Anchor::Top, {}, toggleSize));
    _musicToggle->GetButton().SetSoundService(kit.sound);
    _continueButton = &pl::AddButton(panel, kit, "ContinueButton", Layout::at(Anchor::Top, {}, {620.0f, 140.0f}),
                                     pl::kGreen, "Continue");
    card.SetRows({{&title}, {_soundToggle, 50.0f}, {_musicToggle, 30.0f}, {_continueButton, 60.0f}});
}

void PausePopup::Construct(std::shared_ptr<PausePopupPayload> pausePopupPayload,
                           std::shared_ptr<ISoundService> soundService) {
    _payload = std::move(pausePopupPayload);
    _soundService = std::move(soundService);

    _subscriptions.add(_continueButton->OnClick().subscribe([this](Button*) {
        // Later presses are dropped entirely, so both the action and Hide run once. A missing
        // payload or action still lets the popup close.
        if (_isClicked)
            return;
        _isClicked = true;
        if (_payload && _payload->ContinueAction())
            _payload->ContinueAction()();
        Hide(false).forget();
    }));

    // Tested after the continue handler is attached, so the game can be resumed without a sound
    // service.
    if (!_soundService)
        return;
    // Any volume above zero shows as on. The switches are set before their handlers are attached:
    // in the other order, a change event raised by SetIsOn could write 0.1 over a stored volume of
    // 0.3.
    _soundToggle->SetIsOn(_soundService->SoundVolume().value() > 0.0f);
    _musicToggle->SetIsOn(_soundService->MusicVolume().value() > 0.0f);
    // The earlier volume is not remembered: a sound volume of 0.3 switched off and on again comes
    // back as 0.1.
    _subscriptions.add(_soundToggle->OnValueChanged().subscribe(
        [this](bool on) { _soundService->SetSoundVolume(on ? kSoundOnVolume : 0.0f); }));
    _subscriptions.add(_musicToggle->OnValueChanged().subscribe(
        [this](bool on) { _soundService->SetMusicVolume(on ? kMusicOnVolume : 0.0f); }));
}

bool PausePopup::OnBackPressed() { return _continueButton->SimulateClick(); }

} // namespace game
