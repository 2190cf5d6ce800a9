#pragma once
// Toggle: an on/off switch made of an animated button; every click flips it. Its value stream delivers the
// current state at once and then every change.
#include "engine/render/font.h"
#include "engine/rx/reactive_property.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/buttons/button.h"

#include <memory>
#include <string>

namespace game {

class Toggle : public engine::ui::UiNode {
public:
    /// A toggle showing "`label`: On" or "`label`: Off" over a face coloured by its state; `size` is its
    /// reference size. `tweens` must not be null.
    Toggle(std::string name, std::string label, engine::Vector2 size,
           std::shared_ptr<engine::tween::TweenManager> tweens, std::shared_ptr<const ButtonSettings> settings = {},
           std::shared_ptr<engine::render::Font> font = {});

    [[nodiscard]] bool IsOn() const { return _isOn.value(); }
    /// Sets the state; notifies only on a change.
    void SetIsOn(bool isOn);
    /// The current state at subscription, then every change.
    [[nodiscard]] engine::rx::Observable<bool> OnValueChanged() const { return _isOn.asObservable(); }
    /// The button that flips the toggle.
    [[nodiscard]] Button& GetButton() { return *_button; }

private:
    void Refresh();

    engine::rx::ReactiveProperty<bool> _isOn{true};
    std::string _label;
    Button* _button = nullptr;
    engine::ui::Image* _face = nullptr;
    engine::ui::Text* _caption = nullptr;
    engine::rx::ScopedDisposable _clicks;
};

} // namespace game
