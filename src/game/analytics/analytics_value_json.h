#pragma once
// Analytics values and properties as the JSON the event files hold.
#include "engine/sdk/json_lines_log.h"
#include "game/analytics/i_analytics_manager.h"

#include <string>

namespace game {

/// Numbers stay numbers (a float as its shortest decimal form, 0.1f as 0.1), texts texts, bools bools.
[[nodiscard]] engine::sdk::Json ToJson(const AnalyticsValue& value);
/// An object with the properties in their order.
[[nodiscard]] engine::sdk::Json ToJson(const AnalyticsProperties& properties);
/// The value's text form: numbers in decimal, bools "true"/"false", texts as they are.
[[nodiscard]] std::string ToText(const AnalyticsValue& value);

} // namespace game
