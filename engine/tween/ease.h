#pragma once
// Robert Penner's easing equations: progress in, eased progress out.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::tween {

/// Ease curves. In* start slowly, Out* end slowly, InOut* do both; Back overshoots, Elastic wobbles, Bounce
/// bounces at the end (Out) or start (In).
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased value of progress `t`; `t` is clamped to [0, 1]. Every curve gives 0 at 0 and 1 at 1; Back and
/// Elastic leave [0, 1] in between.
[[nodiscard]] float evaluate(Ease ease, float t);

/// The curve whose enumerator is spelt `name` ("Linear", "OutBack", ...), or nothing for an unknown name.
[[nodiscard]] std::optional<Ease> easeFromName(std::string_view name);

} // namespace engine::tween
