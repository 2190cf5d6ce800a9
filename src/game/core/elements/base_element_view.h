#pragma once
// The base of every view of a level: one node per element, boat, slot, wall and booster. Systems keep it in the
// entity's View component and drive it through the operations below; it keeps no game state of its own beyond
// its pending delayed action. Views of elements and boosters are pooled, so one view is shown and hidden many
// times in its life.
#include "engine/core/node.h"
#include "engine/math/vector.h"
#include "engine/tasks/cancellation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::tasks {
class Scheduler;
}

namespace game {

class ElementVisual;

class BaseElementView : public engine::core::Node {
public:
    /// How long PlayPositiveAnimation waits before it runs its action, in seconds of game time.
    static constexpr double kPositiveAnimationSeconds = 1.0;

    /// `scheduler` runs the delayed actions (game time); it must outlive the view. It may be null for views that
    /// never play one.
    BaseElementView(std::string name, engine::tasks::Scheduler* scheduler);
    /// Cancels the pending delayed action.
    ~BaseElementView() override;

    /// World position of the visual part, or of the view itself when it has none.
    [[nodiscard]] engine::Vector3 Position() const;
    /// Activates the view's node.
    void Show() { setActive(true); }
    /// Deactivates the view's node.
    void Hide() { setActive(false); }
    [[nodiscard]] bool IsShown() const { return activeSelf(); }

    /// Scales the visual part uniformly to `size`; nothing when there is no visual part.
    virtual void ChangeSize(float size);

    /// Starts a delayed action and returns at once: cancels the pending one, then after one second of game time
    /// runs `action` (when given) unless it was cancelled meanwhile (by a newer call or the view's destruction).
    /// Throws std::logic_error when the view has no scheduler.
    void PlayPositiveAnimation(std::function<void()> action);
    /// Whether a delayed action is waiting (started and neither run nor cancelled).
    [[nodiscard]] bool HasPendingAnimation() const;

    /// The visual part (the sprite the renderer draws and ChangeSize scales), or nullptr.
    [[nodiscard]] ElementVisual* Visual() const { return m_view; }
    /// Sets the visual part; it must be a descendant of this view (or null).
    void SetVisual(ElementVisual* visual) { m_view = visual; }
    [[nodiscard]] engine::tasks::Scheduler* Scheduler() const { return m_scheduler; }

    /// True while the view waits in the pool (kept by PoolService).
    [[nodiscard]] bool IsPooled() const { return m_pooled; }

private:
    friend class PoolService;

    ElementVisual* m_view = nullptr;
    engine::tasks::Scheduler* m_scheduler;
    std::optional<engine::tasks::CancellationTokenSource> m_cancellationTokenSource;
    std::shared_ptr<bool> m_pending; // set while the newest delayed action waits
    bool m_pooled = false;
};

} // namespace game
