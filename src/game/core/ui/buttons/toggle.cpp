/*
 * Builds a button holding a coloured face and its caption, and keeps both in step with one
 * reactive on/off value. Clicks and outside callers go through SetIsOn, which stores the value and
 * then redraws.
 */
#include "game/core/ui/buttons/toggle.h"

#include "engine/ui/layout.h"

namespace game {

namespace {

constexpr engine::Color kOnColor{76, 175, 80, 255};
constexpr engine::Color kOffColor{120, 120, 130, 255};

} // namespace

Toggle::Toggle(std::string name, std::string label, engine::Vector2 size,
               std::shared_ptr<engine::tween::TweenManager> tweens, std::shared_ptr<const ButtonSettings> settings,
               std::shared_ptr<engine::render::Font> font)
    : engine::ui::UiNode(std::move(name)), _label(std::move(label)) {
    _button = &emplaceChild<Button>("Button", std::move(tweens), std::move(settings));
    _button->setLayout(engine::ui::Layout::stretch());
    _face = &_button->emplaceChild<engine::ui::Image>("Face", kOnColor);
    _face->setLayout(engine::ui::Layout::at(engine::ui::Anchor::Center, {}, size));
    _face->setCornerRadius(24.0f);
    _caption = &_face->emplaceChild<engine::ui::Text>("Caption", std::move(font));
    _caption->setLayout(engine::ui::Layout::stretch());
    _caption->setFontSize(size.y * 0.46f); // about half the face's height: readable on the smallest window
    // Needs the face's layout set above, since the button takes its rest size from it.
    _button->SetScaleOnClick(true, _face);
    _clicks = _button->OnClick().subscribe([this](Button*) { SetIsOn(!IsOn()); });
    // SetIsOn skips an unchanged value, so the initial look has to be drawn here.
    Refresh();
}

void Toggle::SetIsOn(bool isOn) {
    if (isOn == IsOn())
        return;
    _isOn.setValue(isOn);
    // Refresh reads the stored value, so it stays right even if a subscriber switched the toggle
    // again during setValue.
    Refresh();
}

void Toggle::Refresh() {
    _face->setColor(IsOn() ? kOnColor : kOffColor);
    _caption->setText(_label + (IsOn() ? ": On" : ": Off"));
}

} // namespace game
