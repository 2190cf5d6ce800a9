/*
 * Converts the variant values by visiting the type they hold, either to JSON that keeps the type
 * or to plain text.
 */
#include "game/analytics/analytics_value_json.h"

#include <fmt/format.h>

#include <string>
#include <type_traits>

namespace game {

engine::sdk::Json ToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> engine::sdk::Json {
            using T = std::decay_t<decltype(v)>;
            // Widening 0.1f directly would give 0.10000000149011612; formatting it first gives
            // "0.1", which parses to the double 0.1.
            if constexpr (std::is_same_v<T, float>)
                return std::stod(fmt::format("{}", v)); // the float's own digits, not its double expansion
            else
                return v;
        },
        value);
}

engine::sdk::Json ToJson(const AnalyticsProperties& properties) {
    // Starting from an explicit object makes empty properties come out as {} instead of null. A
    // repeated key keeps its last value.
    engine::sdk::Json object = engine::sdk::Json::object();
    for (const auto& [key, value] : properties)
        object[key] = ToJson(value);
    return object;
}

std::string ToText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else
                return fmt::format("{}", v);
        },
        value);
}

} // namespace game
