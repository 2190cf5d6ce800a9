#pragma once
// TapToContinueButton: the delayed continue button of the win and lose popups. It stays hidden until Show's
// delay has passed in game time, then fades in over one second and only then takes the pointer.
#include "engine/rx/observable.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_node.h"

#include <memory>
#include <string>

namespace engine::tasks {
class Scheduler;
}
namespace engine::tween {
class TweenManager;
}

namespace game {

class Button;
struct PopupKit;

class TapToContinueButton : public engine::ui::UiNode {
public:
    /// The button (inactive until shown) with an inner animated button of `layout`'s size.
    TapToContinueButton(std::string name, const PopupKit& kit, const engine::ui::Layout& layout, engine::Color color);
    /// Stops the fade and the pending appearance.
    ~TapToContinueButton() override;

    /// The clicks of the inner button.
    [[nodiscard]] engine::rx::Observable<Button*> OnTapButtonAction() const;
    /// Writes `title` on the button, then after `seconds` of game time activates it, fades it in over one
    /// second (out-quad) and makes it take the pointer when the fade ends. Returns at once.
    void Show(float seconds, std::string title);
    /// Cancels the pending appearance, if any.
    void Stop();

    /// The inner button.
    [[nodiscard]] Button& InnerButton() { return *_tapToContinueButton; }
    /// The group's opacity and whether it takes the pointer.
    [[nodiscard]] float GroupAlpha() const { return alpha(); }
    [[nodiscard]] bool Interactable() const;

private:
    static engine::tasks::Task<> Appear(engine::tasks::Scheduler& scheduler, TapToContinueButton* self,
                                        std::shared_ptr<bool> alive, engine::tasks::CancellationToken token,
                                        float seconds);
    void SetInteractable(bool interactable);

    Button* _tapToContinueButton = nullptr;
    engine::tasks::CancellationTokenSource _cancellationTokenSource;
    std::shared_ptr<engine::tween::TweenManager> _tweens;
    std::shared_ptr<engine::tasks::Scheduler> _scheduler;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game
