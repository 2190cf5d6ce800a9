#pragma once
// PausePopup: the continue button and the sound and music switches.
#include "engine/rx/disposable.h"
#include "game/core/ui_manager/base_popup.h"

#include <memory>

namespace game {

class Button;
class ISoundService;
class PausePopupPayload;
class Toggle;
struct PopupKit;

class PausePopup final : public BasePopup {
public:
    /// Volumes the switches set when turned on.
    static constexpr float kSoundOnVolume = 0.1f;
    static constexpr float kMusicOnVolume = 0.5f;

    explicit PausePopup(const PopupKit& kit);

    /// Attaches the continue handler and ties the switches to the volumes of `soundService` (which may be null:
    /// the switches then show on and change nothing).
    void Construct(std::shared_ptr<PausePopupPayload> pausePopupPayload, std::shared_ptr<ISoundService> soundService);

    [[nodiscard]] Button& ContinueButton() { return *_continueButton; }
    /// Esc continues the game.
    bool OnBackPressed() override;
    [[nodiscard]] Toggle& SoundToggle() { return *_soundToggle; }
    [[nodiscard]] Toggle& MusicToggle() { return *_musicToggle; }

private:
    Button* _continueButton = nullptr;
    Toggle* _soundToggle = nullptr;
    Toggle* _musicToggle = nullptr;
    bool _isClicked = false;
    std::shared_ptr<PausePopupPayload> _payload;
    std::shared_ptr<ISoundService> _soundService;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game
