/*
 * Turns the pointer events routed to one node into presses, clicks and drags. The lower-case
 * overrides keep a track per pointer and work out when it starts dragging or leaves the button.
 * The upper-case handlers they call accept one finger at a time and decide whether its release is
 * a click. Press and release each start a tween that drives ApplyScale, after finishing and
 * killing the one before. A click handler may destroy the button, so the state is settled and the
 * drag ended before the click goes out.
 */
#include "game/core/ui/buttons/button.h"

#include "game/audio/i_sound_service.h"
#include "game/core/ui/buttons/drag_handlers.h"
#include "game/core/util/consts.h"

#include <algorithm>
#include <stdexcept>

namespace game {

using engine::input::PointerEvent;

Button::Button(std::string name, std::shared_ptr<engine::tween::TweenManager> tweens,
               std::shared_ptr<const ButtonSettings> settings)
    : engine::ui::UiNode(std::move(name)), _settings(settings ? std::move(settings) : ButtonSettings::Default()),
      _tweens(std::move(tweens)) {
    if (!_tweens)
        throw std::invalid_argument("Button needs a tween manager");
    setBlocksPointer(true);
    _fingersOnItem.reserve(1);
}

Button::~Button() {
    // The tween's callback captures this, so it must not outlive the button.
    _tweens->killById(TweenId(), false);
}

void Button::onEnable() {
    if (_scaleOnClick)
        ApplyScale(1.0f);
}

void Button::onDisable() {
    _tweens->killById(TweenId(), false);
}

// The id follows _scaleTransform: the animated node when one is set, else the button itself.
const void* Button::TweenId() const {
    return _scaleTransform ? static_cast<const void*>(_scaleTransform) : static_cast<const void*>(this);
}

void Button::SetScaleOnClick(bool scaleOnClick, engine::ui::UiNode* scaleTransform) {
    // Killed before _scaleTransform changes, because the old tween could not be found under the
    // new id.
    _tweens->killById(TweenId(), false);
    _scaleOnClick = scaleOnClick;
    _scaleTransform = scaleTransform;
    // The node's layout size at this call becomes its size at scale 1, so give the node its layout
    // first.
    _baseSize = scaleTransform ? scaleTransform->layout().size : engine::Vector2{};
    ApplyScale(1.0f);
}

void Button::SetDisableByDragLogic(bool disableByDragLogic, float maxSwipeDistance) {
    _disableByDragLogic = disableByDragLogic;
    _maxSwipeDistance = maxSwipeDistance;
}

// The function-local static is one subject for all buttons, created on first use.
engine::rx::Subject<Button::PressEvent>& Button::pressDownSubject() {
    static engine::rx::Subject<PressEvent> subject;
    return subject;
}

engine::rx::Subject<Button::PressEvent>& Button::pressUpSubject() {
    static engine::rx::Subject<PressEvent> subject;
    return subject;
}

engine::rx::Observable<Button::PressEvent> Button::OnPressDown() {
    return pressDownSubject().asObservable();
}

engine::rx::Observable<Button::PressEvent> Button::OnPressUp() {
    return pressUpSubject().asObservable();
}

bool Button::OnDown(const PointerEvent&) {
    return true;
}

bool Button::OnUp(const PointerEvent&) {
    return true;
}

bool Button::HoldsOnly(engine::input::PointerId id) const {
    return _fingersOnItem.size() == 1 && _fingersOnItem.front() == id;
}

void Button::OnPointerDown(const PointerEvent& eventData) {
    if (!_isEnabledButton || _isPushedDown || !_fingersOnItem.empty())
        return;
    _wasDrag = false;
    // A refused press records no finger, so the matching release is ignored too.
    if (!OnDown(eventData))
        return;
    _fingersOnItem.push_back(eventData.id);
    pressDownSubject().onNext(PressEvent{this, eventData});
    _isPushedDown = true;
    PlayPressAnimation();
}

void Button::OnPointerUp(const PointerEvent& eventData) {
    if (!_isPushedDown || !HoldsOnly(eventData.id) || !OnUp(eventData))
        return;
    PlayReleaseAnimation();
    std::erase(_fingersOnItem, eventData.id);
    const bool click = _isEnabledButton && !_wasDrag;
    // The state is settled before anyone hears of the click: a click handler may destroy the button.
    _wasDrag = false;
    _isPushedDown = false;
    if (!click)
        return;
    if (_soundService)
        _soundService->PlaySound(Consts::UI::ButtonClick);
    pressUpSubject().onNext(PressEvent{this, eventData});
    _wasClicked.onNext(this);
}

void Button::OnPointerExit(const PointerEvent& eventData) {
    if (!_isPushedDown || !HoldsOnly(eventData.id))
        return;
    std::erase(_fingersOnItem, eventData.id);
    pressUpSubject().onNext(PressEvent{this, eventData});
    _isPushedDown = false;
    PlayReleaseAnimation();
}

// Starts at the parent, so the button never finds itself. Each handler type is searched for
// separately: begin, move and end can reach different nodes if the nearest one implements only
// some of them.
template <class Handler> Handler* Button::FindParentHandler() const {
    for (engine::ui::UiNode* node = parent(); node; node = node->parent())
        if (auto* handler = dynamic_cast<Handler*>(node))
            return handler;
    return nullptr;
}

void Button::OnBeginDrag(const PointerEvent& eventData) {
    _swipeDistance = 0.0f;
    if (auto* handler = FindParentHandler<IBeginDragHandler>())
        handler->OnBeginDrag(eventData);
}

void Button::OnDrag(const PointerEvent& eventData) {
    if (auto* handler = FindParentHandler<IDragHandler>())
        handler->OnDrag(eventData);
    // Adds up the path, not the distance from the start: 25 pixels right and 20 back make 45, over
    // the default limit of 40. Once set, _wasDrag stays set until the release or the next press
    // clears it.
    _swipeDistance += eventData.delta.magnitude();
    if (!_wasDrag && _disableByDragLogic)
        _wasDrag = _swipeDistance > _maxSwipeDistance;
}

void Button::OnEndDrag(const PointerEvent& eventData) {
    if (auto* handler = FindParentHandler<IEndDragHandler>())
        handler->OnEndDrag(eventData);
}

void Button::PlayPressAnimation() {
    if (!_scaleOnClick)
        return;
    // Completing a release still in progress brings the scale to its end value, from which the
    // press formula starts.
    _lastTweener.complete();
    _lastTweener.kill();
    auto settings = _settings;
    _lastTweener =
        _tweens
            ->to(0.0f, 1.0f, settings->pushDownDuration,
                 [this, settings](float x) {
                     // With the default settings, halfway through the curve gives (0.9 - 1) * 0.5
                     // + 1 = 0.95.
                     ApplyScale((settings->scaleMultiplier - 1.0f) * settings->pushDownCurve.Evaluate(x) + 1.0f);
                 })
            .setId(TweenId())
            .setTimeKind(engine::tween::TimeKind::Unscaled);
}

void Button::PlayReleaseAnimation() {
    if (!_scaleOnClick)
        return;
    // Read before complete(), which would move a running press to its end; a quick tap thus
    // springs back from the scale it had reached.
    const float from = _scale;
    _lastTweener.complete();
    _lastTweener.kill();
    auto settings = _settings;
    _lastTweener = _tweens
                       ->to(0.0f, 1.0f, settings->pushUpDuration,
                            [this, settings, from](float x) {
                                // From 0.9, the default curve's 1.08 peak gives 0.9 + 0.1 * 1.08 =
                                // 1.008, a slight overshoot before settling at 1.
                                ApplyScale(from + (1.0f - from) * settings->pushUpCurve.Evaluate(x));
                            })
                       .setId(TweenId())
                       .setTimeKind(engine::tween::TimeKind::Unscaled);
}

void Button::ApplyScale(float scale) {
    _scale = scale;
    if (!_scaleTransform)
        return;
    engine::ui::Layout layout = _scaleTransform->layout();
    // Scales the stored rest size and not the current one, so successive steps do not multiply up.
    layout.size = _baseSize * scale;
    _scaleTransform->setLayout(layout);
}

Button::Track* Button::FindTrack(engine::input::PointerId id) {
    for (std::size_t i = 0; i < _trackCount; ++i)
        if (_tracks[i].id == id)
            return &_tracks[i];
    return nullptr;
}

void Button::DropTrack(engine::input::PointerId id) {
    for (std::size_t i = 0; i < _trackCount; ++i) {
        if (_tracks[i].id == id) {
            // The last track fills the gap, so the order is not kept and pointers from FindTrack
            // may now show another finger's track.
            _tracks[i] = _tracks[--_trackCount];
            return;
        }
    }
}

void Button::onPointerDown(const PointerEvent& event) {
    if (!FindTrack(event.id) && _trackCount < kMaxTracks)
        _tracks[_trackCount++] = Track{event.id, true, false};
    OnPointerDown(event);
}

void Button::onPointerDrag(const PointerEvent& event) {
    Track* track = FindTrack(event.id);
    if (!track)
        return;
    // The first move both begins the drag and counts as a move, so its delta is included after
    // OnBeginDrag has reset the distance.
    if (!track->dragging) {
        track->dragging = true;
        OnBeginDrag(event);
    }
    OnDrag(event);
    // The flag is never set back to true, so sliding back onto the button does not revive the
    // press.
    if (track->inside && !hitTest(event.position)) {
        track->inside = false;
        OnPointerExit(event);
    }
}

void Button::onPointerUp(const PointerEvent& event) {
    Track* found = FindTrack(event.id);
    if (!found)
        return;
    // Copied, because DropTrack overwrites the slot that found points to.
    const Track track = *found;
    DropTrack(event.id);
    // The exit must come before OnPointerUp: it removes the finger, so the release below finds no
    // press and makes no click.
    if (track.inside && (event.cancelled || !hitTest(event.position)))
        OnPointerExit(event);
    if (track.dragging)
        OnEndDrag(event); // before the release: a click handler may destroy the button
    OnPointerUp(event);
}

bool Button::SimulateClick(engine::input::PointerId pointerId) {
    if (!visibleInHierarchy() || !blocksPointer())
        return false;
    PointerEvent down;
    down.id = pointerId;
    down.phase = engine::input::PointerPhase::Down;
    down.position = rect().center();
    down.downPosition = down.position;
    PointerEvent up = down;
    up.phase = engine::input::PointerPhase::Up;
    // Calls the handlers directly, without a track or hit test. A disabled button still returns
    // true here, though it ignores the press.
    OnPointerDown(down);
    OnPointerUp(up);
    return true;
}

} // namespace game
