#pragma once
// VisualController: plays a named state ("show", "hide") over a tree of child controllers and tweens. Playing a
// state hands it to every item, then advances all of them by the frame time, every frame, until all report that
// they have finished. A child controller is advanced by its parent, never on its own.
#include "engine/tasks/task.h"
#include "engine/tasks/task_completion_source.h"
#include "engine/tween/tween_manager.h"
#include "game/core/ui/tweens/i_ui_showable.h"
#include "game/core/ui/tweens/tween_ui_component.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class VisualController final : public IUIShowable {
public:
    static constexpr const char* kShow = "show";
    static constexpr const char* kHide = "hide";

    /// Frames come from `tweens` (which must outlive the controller): its real clock when useUnscaledDeltaTime
    /// is set, else the game's.
    explicit VisualController(engine::tween::TweenManager& tweens, bool useUnscaledDeltaTime = false);
    /// Stops stepping; the task of a state still playing ends canceled.
    ~VisualController() override;
    VisualController(const VisualController&) = delete;
    VisualController& operator=(const VisualController&) = delete;

    /// Adds an owned child controller (played before the tweens, in the order added) and returns it.
    VisualController& AddController(std::unique_ptr<VisualController> controller);
    /// Adds an owned tween and returns it.
    template <class T, class... Args> T& AddTweener(Args&&... args) {
        auto tween = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *tween;
        tweeners.push_back(std::move(tween));
        return ref;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<VisualController>>& Controllers() const { return controllers; }
    [[nodiscard]] const std::vector<std::unique_ptr<TweenUIComponent>>& Tweeners() const { return tweeners; }

    /// The controller itself as a showable.
    [[nodiscard]] IUIShowable& Showable() { return *this; }

    /// Plays "show" or "hide".
    engine::tasks::Task<> Show(bool isImmediately) { return PlayState(kShow, isImmediately); }
    engine::tasks::Task<> Hide(bool isImmediately) { return PlayState(kHide, isImmediately); }
    /// Plays `state` from the properties' current values; the task completes in the frame every item has
    /// finished. A state played meanwhile replaces this one, whose task then completes at once; whoever waited
    /// for it already sees the new State().
    engine::tasks::Task<> PlayState(const std::string& state, bool isImmediately);
    /// Puts every property at its end value for `state` at once, delays skipped, without waiting for a frame (an
    /// element that must start hidden). A state still playing ends, its task completing.
    void JumpToState(const std::string& state);

    [[nodiscard]] bool IsPlaying() const { return shouldUpdate; }
    /// The state played or jumped to last; empty before the first.
    [[nodiscard]] const std::string& State() const { return m_state; }
    [[nodiscard]] bool UseUnscaledDeltaTime() const { return useUnscaledDeltaTime; }

    // ---- IUIShowable: the whole tree ----
    /// Hands `state` to every child controller, then to every tween.
    void ApplyState(const std::string& state) override;
    void PrepareEmulate(float fromTime) override;
    void AffectImmediately(bool isImmediately) override;
    /// Advances every item, also after one reported unfinished; true when all have finished (at once when there
    /// are none).
    bool Emulate(float time) override;

private:
    bool Step(float deltaTime);
    void EndPlay();

    engine::tween::TweenManager& m_tweens;
    std::vector<std::unique_ptr<VisualController>> controllers;
    std::vector<std::unique_ptr<TweenUIComponent>> tweeners;
    bool useUnscaledDeltaTime;
    std::vector<IUIShowable*> itemsToUpdate;
    bool shouldUpdate = false;
    std::optional<engine::tasks::TaskCompletionSource<>> actualItem;
    engine::tween::Tween m_step;
    std::string m_state;
};

} // namespace game
