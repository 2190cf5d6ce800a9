#pragma once
// What the in-level popups build their layouts with: the tween manager and scheduler their buttons and delays
// run on, the click sound, the button animation, fonts and sprites. Bound once in the project container.
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "game/core/ui/buttons/button_settings.h"

#include <functional>
#include <memory>
#include <string_view>

namespace game {

class ISoundService;
class UiTweenConfiguration;

struct PopupKit {
    /// Required: the buttons' press animations and the fades.
    std::shared_ptr<engine::tween::TweenManager> tweens;
    /// Required: the delay of the tap-to-continue button.
    std::shared_ptr<engine::tasks::Scheduler> scheduler;
    /// Plays the click of every button; none plays nothing.
    std::shared_ptr<ISoundService> sound;
    /// Press animation of every button; null uses ButtonSettings::Default().
    std::shared_ptr<const ButtonSettings> buttonSettings;
    /// Body and title fonts; without them texts keep their strings but draw nothing (headless runs).
    std::shared_ptr<engine::render::Font> font;
    std::shared_ptr<engine::render::Font> titleFont;
    /// The show and hide animations ("popup" template); none shows and hides the popups at once.
    std::shared_ptr<const UiTweenConfiguration> uiTweens;
    /// Sprite by name ("coin", "heart", the same lookup as the in-level interface's); without it icons are
    /// drawn as plain shapes.
    std::function<engine::render::Sprite(std::string_view name)> sprites;

    [[nodiscard]] engine::render::Sprite Sprite(std::string_view name) const {
        return sprites ? sprites(name) : engine::render::Sprite{};
    }
};

} // namespace game
