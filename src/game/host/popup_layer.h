#pragma once
// The popups of the running game on their own canvas above the in-level interface: the popup manager, its tweens,
// the in-level pause button and its controller. Pointer events reach the popups first; what they leave goes on to
// the in-level interface and the joystick.
#include "engine/di/container.h"
#include "engine/input/pointer_input.h"
#include "engine/render/renderer.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "game/core/ui/popups/popup_kit.h"

#include <functional>
#include <memory>

namespace game {

class Button;
class GamePauseController;
class GuiManager;
class PopupsController;

class PopupLayer {
public:
    /// Popups draw above the in-level pause button and take the pointer first.
    static constexpr int kPopupsZOrder = 10;

    explicit PopupLayer(engine::tasks::Scheduler& scheduler);
    ~PopupLayer();
    PopupLayer(const PopupLayer&) = delete;
    PopupLayer& operator=(const PopupLayer&) = delete;

    /// Project bindings: the popup manager (IPopupsController, IGuiManager), the tweens and the popups' kit.
    /// `kit` may carry fonts and sprites; the scheduler and tweens are filled in here.
    void installProjectBindings(engine::di::Container& project, PopupKit kit);
    /// Scene bindings: the game popup service (and the lazy handle to it) and the rate-us request.
    void installSceneBindings(engine::di::Container& scene);
    /// After the scene container started: the pause button and its controller.
    void sceneStarted(engine::di::Container& scene);
    void sceneUnloaded();

    /// Routes pointers: popups first, the rest to `fallback`.
    void attach(const engine::input::PointerInput& input, std::function<bool(const engine::input::PointerEvent&)> fallback);
    /// The pause popup, as the on-screen pause button opens it, when no popup is up.
    bool pressPause();
    /// Esc and the back key: the top popup's close or continue button where it has one; with no popup up, the
    /// pause popup. Returns whether anything was pressed.
    bool pressBack();

    /// Per simulation step, after the scheduler: tweens and the popup manager.
    void step(double scaledDelta, double unscaledDelta);
    void setScreenSize(int width, int height);
    /// Puts the pause button where the in-level interface leaves room for it (offset of its top-right corner from
    /// the screen's, in that interface's canvas units).
    void placePauseButton(engine::Vector2 offset);
    void draw(engine::render::Renderer& renderer);

    [[nodiscard]] PopupsController& popups() { return *m_popups; }
    [[nodiscard]] engine::ui::Canvas& canvas() { return m_canvas; }

private:
    engine::tasks::Scheduler& m_scheduler;
    engine::ui::Canvas m_canvas;
    engine::ui::UiNode* m_popupsRoot = nullptr;
    std::shared_ptr<engine::tween::TweenManager> m_tweens;
    std::shared_ptr<PopupsController> m_popups;
    std::shared_ptr<GuiManager> m_gui;
    Button* m_pauseButton = nullptr;
    std::unique_ptr<GamePauseController> m_pauseController;
    engine::rx::CompositeDisposable m_routing;
};

} // namespace game
