#pragma once
// Button: the game's clickable element. One finger at a time; the target node shrinks while pressed and springs
// back on release (on real time, so also while the game is paused); a click plays the click sound and is
// reported on OnClick only when the finger is lifted on the button without having dragged too far. Drags are
// handed on to the nearest drag handler above the button.
#include "engine/input/input_events.h"
#include "engine/math/vector.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_node.h"
#include "game/core/ui/buttons/button_settings.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace game {

class ISoundService;

class Button : public engine::ui::UiNode {
public:
    /// What the two shared press events carry.
    struct PressEvent {
        Button* button = nullptr;
        engine::input::PointerEvent eventData;
    };

    /// `tweens` runs the press and release animations and must not be null; `settings` defaults to
    /// ButtonSettings::Default(). The button blocks the pointer; it draws nothing itself (give it children).
    Button(std::string name, std::shared_ptr<engine::tween::TweenManager> tweens,
           std::shared_ptr<const ButtonSettings> settings = {});
    /// Kills the button's running animation without completing it.
    ~Button() override;

    /// One value (the button) per click.
    [[nodiscard]] engine::rx::Observable<Button*> OnClick() const { return _wasClicked.asObservable(); }

    /// A disabled button starts no press; a press under way ends without click, sound or release event.
    [[nodiscard]] bool IsEnabledButton() const { return _isEnabledButton; }
    void SetIsEnabledButton(bool enabled) { _isEnabledButton = enabled; }

    /// The click sound's player; none plays no sound.
    void SetSoundService(std::shared_ptr<ISoundService> soundService) { _soundService = std::move(soundService); }
    /// Play the press and release animations on `scaleTransform`, which must be a child of this button (or
    /// the button itself) with a fixed size; its layout size is multiplied by the scale. Null keeps the
    /// animation values without drawing them.
    void SetScaleOnClick(bool scaleOnClick, engine::ui::UiNode* scaleTransform);
    /// A drag whose path is longer than `maxSwipeDistance` screen pixels cancels the click (when enabled).
    void SetDisableByDragLogic(bool disableByDragLogic, float maxSwipeDistance);

    /// Uniform scale of the animated node now (1 at rest).
    [[nodiscard]] float LocalScale() const { return _scale; }
    [[nodiscard]] bool IsPushedDown() const { return _isPushedDown; }

    /// Every press and every release of any button (shared by all buttons).
    [[nodiscard]] static engine::rx::Observable<PressEvent> OnPressDown();
    [[nodiscard]] static engine::rx::Observable<PressEvent> OnPressUp();

    /// A whole tap on the button with pointer `pointerId` (scripted input and tests): a press and a release,
    /// with everything they do. Like a real tap it reaches only a button that is shown and takes the pointer;
    /// returns whether it did.
    bool SimulateClick(engine::input::PointerId pointerId = -1);

    /// The toolkit's pointer events, as the canvas delivers them.
    virtual void OnPointerDown(const engine::input::PointerEvent& eventData);
    virtual void OnPointerUp(const engine::input::PointerEvent& eventData);
    virtual void OnPointerExit(const engine::input::PointerEvent& eventData);
    virtual void OnBeginDrag(const engine::input::PointerEvent& eventData);
    virtual void OnDrag(const engine::input::PointerEvent& eventData);
    virtual void OnEndDrag(const engine::input::PointerEvent& eventData);

protected:
    /// Hooks: a false result ignores the press (release).
    virtual bool OnDown(const engine::input::PointerEvent& eventData);
    virtual bool OnUp(const engine::input::PointerEvent& eventData);

    void onPointerDown(const engine::input::PointerEvent& event) override;
    void onPointerDrag(const engine::input::PointerEvent& event) override;
    void onPointerUp(const engine::input::PointerEvent& event) override;
    /// Shown again: the animated node is back at scale 1.
    void onEnable() override;
    /// Hidden: the running animation is killed where it is, without completing.
    void onDisable() override;

private:
    /// Where one pointer routed to this button is: over it or not, dragging or not.
    struct Track {
        engine::input::PointerId id = 0;
        bool inside = false;
        bool dragging = false;
    };
    static constexpr std::size_t kMaxTracks = 10;

    static engine::rx::Subject<PressEvent>& pressDownSubject();
    static engine::rx::Subject<PressEvent>& pressUpSubject();
    void PlayPressAnimation();
    void PlayReleaseAnimation();
    void ApplyScale(float scale);
    [[nodiscard]] bool HoldsOnly(engine::input::PointerId id) const;
    Track* FindTrack(engine::input::PointerId id);
    void DropTrack(engine::input::PointerId id);
    template <class Handler> Handler* FindParentHandler() const;
    [[nodiscard]] const void* TweenId() const;

    engine::rx::Subject<Button*> _wasClicked;
    bool _disableByDragLogic = true;
    float _maxSwipeDistance = 40.0f;
    bool _isEnabledButton = true;
    std::shared_ptr<const ButtonSettings> _settings;
    bool _scaleOnClick = true;
    engine::ui::UiNode* _scaleTransform = nullptr;
    engine::Vector2 _baseSize;
    std::vector<engine::input::PointerId> _fingersOnItem;
    bool _isPushedDown = false;
    engine::tween::Tween _lastTweener;
    float _swipeDistance = 0.0f;
    bool _wasDrag = false;
    std::shared_ptr<ISoundService> _soundService;
    std::shared_ptr<engine::tween::TweenManager> _tweens;
    float _scale = 1.0f;
    std::array<Track, kMaxTracks> _tracks{};
    std::size_t _trackCount = 0;
};

} // namespace game
