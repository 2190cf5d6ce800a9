#pragma once
// The interface animations of ui_tweens.json: named tween settings, and named controller templates that say which
// node of an interface element gets which tween with which settings per state. The game builds a VisualController
// from a template over the element's node tree:
//
//     {"settings": {"fadeIn": {"tween": "opacity", "value": 1, "duration": 0.2, "delay": 0, "curve": "OutQuad"}},
//      "controllers": {"popup": {"useUnscaledDeltaTime": true,
//                                "controllers": [{"node": "Panel", "controller": "panelPop"}],
//                                "tweeners": [{"node": "", "tween": "opacity",
//                                              "strategies": [{"key": "show", "settings": "fadeIn"}]}]}}}
//
// The configuration README lists every key.
#include "game/core/configuration/config_json.h"
#include "game/core/ui/tweens/ui_tween_settings.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class UiNode;
}

namespace game {

class VisualController;

/// The name of the interface animation file inside the configuration folder.
inline constexpr const char* kUiTweensFileName = "ui_tweens.json";

class UiTweenConfiguration {
public:
    using Settings =
        std::variant<std::shared_ptr<const ScaleUITweenSettings>, std::shared_ptr<const OpacityUiTweenSettings>,
                     std::shared_ptr<const OffsetUITweenSettings>, std::shared_ptr<const AnimatorUITweenSettings>>;
    /// The tween kinds, in the order of Settings' alternatives.
    enum class TweenKind { Scale, Opacity, Offset, Animator };

    struct StrategyTemplate {
        std::string key;
        Settings settings;
    };
    struct TweenerTemplate {
        /// The node's name below the element ("" for the element itself).
        std::string node;
        TweenKind kind = TweenKind::Scale;
        std::vector<StrategyTemplate> strategies;
        /// Where it stands in the file, for messages.
        std::string pointer;
    };
    struct ChildTemplate {
        std::string node;
        std::string controller;
        std::string pointer;
    };
    struct ControllerTemplate {
        bool useUnscaledDeltaTime = false;
        std::vector<ChildTemplate> controllers;
        std::vector<TweenerTemplate> tweeners;
    };

    UiTweenConfiguration() = default;
    UiTweenConfiguration(std::string file, std::map<std::string, ControllerTemplate> controllers)
        : m_file(std::move(file)), m_controllers(std::move(controllers)) {}

    [[nodiscard]] const ControllerTemplate* Find(const std::string& name) const;
    /// A controller built from the template `name` over `element`, its frames on `tweens`; null when there is no
    /// such template. A node the template names but `element` lacks (or, for an animator tween, a node that is no
    /// animator) is logged with the file and pointer, and that tween or child is left out.
    [[nodiscard]] std::unique_ptr<VisualController> Build(const std::string& name, engine::ui::UiNode& element,
                                                          engine::tween::TweenManager& tweens) const;
    /// The templates' problems with `element` as Build would log them (empty when it builds whole).
    [[nodiscard]] std::vector<std::string> Check(const std::string& name, engine::ui::UiNode& element) const;

private:
    std::unique_ptr<VisualController> build(const ControllerTemplate& t, engine::ui::UiNode& element,
                                            engine::tween::TweenManager& tweens,
                                            std::vector<std::string>& problems) const;

    std::string m_file;
    std::map<std::string, ControllerTemplate> m_controllers;
};

/// The configuration in a parsed ui_tweens.json. Throws ConfigError ("file: /pointer: message") at the first
/// problem: unknown keys, values out of range, names that point at nothing, a template that contains itself, a
/// tween given settings of another kind, or a fade whose curve never reaches 1 (it would never finish).
UiTweenConfiguration readUiTweens(const JsonDocument& document);
/// Reads and checks `configDir`/ui_tweens.json.
UiTweenConfiguration loadUiTweens(const std::filesystem::path& configDir);

} // namespace game
