#pragma once
// The settings of the interface tweens, as ui_tweens.json gives them: a target, a duration and a delay in
// seconds, and a curve over the progress 0..1.
#include "engine/math/vector.h"
#include "game/core/elements/animation_curve.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Base of every tween settings record.
struct UiTweenSettings {};

/// A uniform target scale; x follows `curve`, y follows `yCurve` when `customYCurve` is set.
struct ScaleUITweenSettings : UiTweenSettings {
    float scale = 1.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    AnimationCurve curve;
    bool customYCurve = false;
    AnimationCurve yCurve;

    [[nodiscard]] float Scale() const { return scale; }
    [[nodiscard]] float Duration() const { return duration; }
    [[nodiscard]] float Delay() const { return delay; }
    [[nodiscard]] const AnimationCurve& XCurve() const { return curve; }
    [[nodiscard]] const AnimationCurve& YCurve() const { return customYCurve ? yCurve : curve; }
};

/// A target opacity 0..1.
struct OpacityUiTweenSettings : UiTweenSettings {
    float delay = 0.0f;
    float duration = 0.0f;
    float value = 1.0f;
    AnimationCurve curve;
};

/// A target anchored position (where the node ends up, not how far it moves).
struct OffsetUITweenSettings : UiTweenSettings {
    engine::Vector2 offset;
    float duration = 0.0f;
    float delay = 0.0f;
    AnimationCurve curve;

    [[nodiscard]] engine::Vector2 Offset() const { return offset; }
    [[nodiscard]] float Duration() const { return duration; }
    [[nodiscard]] float Delay() const { return delay; }
    [[nodiscard]] const AnimationCurve& Curve() const { return curve; }
};

/// An animator state to switch to and parameters to set.
struct AnimatorUITweenSettings : UiTweenSettings {
    struct BoolParam {
        std::string title;
        bool value = false;
        [[nodiscard]] const std::string& Title() const { return title; }
        [[nodiscard]] bool Value() const { return value; }
    };
    struct IntParam {
        std::string title;
        std::int32_t value = 0;
        [[nodiscard]] const std::string& Title() const { return title; }
        [[nodiscard]] std::int32_t Value() const { return value; }
    };
    struct FloatParam {
        std::string title;
        float value = 0.0f;
        [[nodiscard]] const std::string& Title() const { return title; }
        [[nodiscard]] float Value() const { return value; }
    };
    struct Params {
        std::vector<std::string> setTriggers;
        std::vector<std::string> resetTriggers;
        std::vector<BoolParam> setBool;
        std::vector<IntParam> setInt;
        std::vector<FloatParam> setFloat;
    };

    bool affectParams = false;
    Params affectedParams;
    bool playState = false;
    std::string stateName;
    /// Kept with the settings; nothing reads it.
    std::string immediatelyState;

    [[nodiscard]] bool AffectParams() const { return affectParams; }
    [[nodiscard]] bool PlayState() const { return playState; }
    [[nodiscard]] const std::string& ImmediatelyState() const { return immediatelyState; }
    /// The state to switch to, only when `playState` is set.
    [[nodiscard]] std::optional<std::string> StateName() const {
        return playState ? std::optional<std::string>(stateName) : std::nullopt;
    }
    /// The parameters to set, only when `affectParams` is set.
    [[nodiscard]] const Params* AffectedParams() const { return affectParams ? &affectedParams : nullptr; }
};

} // namespace game
