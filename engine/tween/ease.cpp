#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
        return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) * 0.5f;
    case Ease::InExpo:
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f)
            return t;
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                        : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
    case Ease::InBack:
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c = kBack * 1.525f;
        return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) * 0.5f
                        : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) * 0.5f;
    }
    case Ease::InElastic:
        if (t <= 0.0f || t >= 1.0f)
            return t;
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
    case Ease::OutElastic:
        if (t <= 0.0f || t >= 1.0f)
            return t;
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    case Ease::InOutElastic: {
        if (t <= 0.0f || t >= 1.0f)
            return t;
        constexpr float c = 2.0f * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                        : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) * 0.5f + 1.0f;
    }
    case Ease::InBounce:
        return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + outBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    static constexpr std::array kNames{std::pair{std::string_view("Linear"), Ease::Linear},
                                       std::pair{std::string_view("InSine"), Ease::InSine},
                                       std::pair{std::string_view("OutSine"), Ease::OutSine},
                                       std::pair{std::string_view("InOutSine"), Ease::InOutSine},
                                       std::pair{std::string_view("InQuad"), Ease::InQuad},
                                       std::pair{std::string_view("OutQuad"), Ease::OutQuad},
                                       std::pair{std::string_view("InOutQuad"), Ease::InOutQuad},
                                       std::pair{std::string_view("InCubic"), Ease::InCubic},
                                       std::pair{std::string_view("OutCubic"), Ease::OutCubic},
                                       std::pair{std::string_view("InOutCubic"), Ease::InOutCubic},
                                       std::pair{std::string_view("InQuart"), Ease::InQuart},
                                       std::pair{std::string_view("OutQuart"), Ease::OutQuart},
                                       std::pair{std::string_view("InOutQuart"), Ease::InOutQuart},
                                       std::pair{std::string_view("InQuint"), Ease::InQuint},
                                       std::pair{std::string_view("OutQuint"), Ease::OutQuint},
                                       std::pair{std::string_view("InOutQuint"), Ease::InOutQuint},
                                       std::pair{std::string_view("InExpo"), Ease::InExpo},
                                       std::pair{std::string_view("OutExpo"), Ease::OutExpo},
                                       std::pair{std::string_view("InOutExpo"), Ease::InOutExpo},
                                       std::pair{std::string_view("InCirc"), Ease::InCirc},
                                       std::pair{std::string_view("OutCirc"), Ease::OutCirc},
                                       std::pair{std::string_view("InOutCirc"), Ease::InOutCirc},
                                       std::pair{std::string_view("InBack"), Ease::InBack},
                                       std::pair{std::string_view("OutBack"), Ease::OutBack},
                                       std::pair{std::string_view("InOutBack"), Ease::InOutBack},
                                       std::pair{std::string_view("InElastic"), Ease::InElastic},
                                       std::pair{std::string_view("OutElastic"), Ease::OutElastic},
                                       std::pair{std::string_view("InOutElastic"), Ease::InOutElastic},
                                       std::pair{std::string_view("InBounce"), Ease::InBounce},
                                       std::pair{std::string_view("OutBounce"), Ease::OutBounce},
                                       std::pair{std::string_view("InOutBounce"), Ease::InOutBounce}};
    for (const auto& [spelling, ease] : kNames)
        if (spelling == name)
            return ease;
    return std::nullopt;
}

} // namespace engine::tween
