#pragma once
// The pointing hand over the play field while a hint is on screen: it circles in a figure of eight, keeps the
// game paused while it shows, and hides itself as soon as the player takes the joystick.
#include "engine/math/vector.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "game/core/game/pause_service.h"
#include "game/core/ui/activatable_node.h"
#include "game/core/ui/ui_resources.h"
#include "game/core/ui/ui_tween.h"

#include <memory>
#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace game {

class TutorialHand final : public ActivatableNode, public IPauseTrigger {
public:
    /// One figure of eight takes loopTime seconds; its half width is the radius (canvas units).
    static constexpr float kDefaultLoopTime = 2.0f;
    static constexpr float kDefaultRadius = 150.0f;
    static constexpr const char* kHintText = "TOUCH AND DRAG TO STEER";
    /// Height of the hint's line (canvas units).
    static constexpr float kHintHeight = 50.0f;

    /// Spans its parent; starts hidden. `checkToHide` (the joystick) hides the hand once it is active.
    explicit TutorialHand(const UiResources& resources = {}, const ActivatableNode* checkToHide = nullptr);
    /// A hand that goes away while showing gives its pause back.
    ~TutorialHand() override;

    /// Injection: the pause service (may be null: the hand then pauses nothing).
    void Construct(std::shared_ptr<PauseService> pauseService) { _pauseService = std::move(pauseService); }
    void SetCheckToHide(const ActivatableNode* checkToHide) { this->checkToHide = checkToHide; }

    /// Every frame while active: hides the hand when checkToHide is active, else moves the hand along its loop.
    void Update(float dt);

    /// Fires each time the hand stops being active.
    [[nodiscard]] engine::rx::Observable<engine::rx::Unit> OnDisabled() const { return m_disabled.asObservable(); }
    /// The hand's offset from the centre of its area, canvas units (y down).
    [[nodiscard]] engine::Vector2 HandPosition() const { return m_handPosition; }
    [[nodiscard]] float BackgroundOpacity() const { return m_backgroundAlpha; }
    [[nodiscard]] float HintOpacity() const { return m_hintAlpha; }
    /// The hint's text line; PlaceHint puts it `top` canvas units from the top of the hand's area, `width` wide.
    [[nodiscard]] engine::ui::Text& Hint() const { return *_ruleHint; }
    void PlaceHint(float top, float width);

    float loopTime = kDefaultLoopTime;
    float radius = kDefaultRadius;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void placeHand(engine::Vector2 offset);

    const ActivatableNode* checkToHide;
    engine::ui::Image* _backgroundImage;
    engine::ui::Text* _ruleHint;
    engine::ui::Image* hand;
    std::shared_ptr<PauseService> _pauseService;
    engine::Vector2 center{0.0f, 150.0f};
    engine::Vector2 m_handPosition{};
    bool m_looping = false;
    float m_loopElapsed = 0.0f;
    float m_backgroundAlpha = 0.0f;
    float m_hintAlpha = 0.0f;
    tween::FloatTween m_backgroundFade;
    tween::FloatTween m_hintFade;
    engine::rx::Subject<engine::rx::Unit> m_disabled;
};

} // namespace game
