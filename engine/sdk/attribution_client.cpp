/*
 * Records init, start and events in an optional log and hands a configured conversion result to a
 * listener. start() arms the delivery, and the first update() after it makes at most one call,
 * reporting either failure or success.
 */
#include "engine/sdk/attribution_client.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

namespace engine::sdk {

AttributionClient::AttributionClient(AttributionBehaviour behaviour, std::shared_ptr<JsonLinesLog> log)
    : behaviour_(std::move(behaviour)), log_(std::move(log)) {}

bool AttributionClient::isWellFormedDevKey(std::string_view key) {
    // Taking unsigned char matters: isalnum is undefined for negative char values.
    return key.size() == 22 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

void AttributionClient::init(const std::string& devKey, const std::string& appId, ConversionListener* listener) {
    if (!isWellFormedDevKey(devKey))
        spdlog::warn("Attribution: the developer key is not 22 letters and digits");
    // A malformed key only draws a warning. The listener is kept as a plain pointer, so it must
    // stay alive until update() has delivered.
    listener_ = listener;
    if (log_)
        log_->append(Json{{"type", "init"}, {"app_id", appId}});
}

void AttributionClient::start() {
    if (started_)
        return;
    started_ = true;
    if (log_)
        log_->append(Json{{"type", "start"}});
}

void AttributionClient::sendEvent(std::string_view name,
                                  const std::vector<std::pair<std::string, std::string>>& values) {
    Json properties = Json::object();
    for (const auto& [key, value] : values)
        properties[key] = value;
    if (debug_)
        spdlog::debug("Attribution: event {} {}", name, properties.dump());
    if (log_) {
        Json line = Json::object();
        line["type"] = "event";
        line["name"] = name;
        line["properties"] = std::move(properties);
        log_->append(line);
    }
}

void AttributionClient::update() {
    if (!started_ || delivered_)
        return;
    // Set before the callback so a nested update() cannot deliver twice. It is set without a
    // listener too, so init() has to come before that update.
    delivered_ = true;
    if (!listener_)
        return;
    if (behaviour_.conversionError)
        listener_->onConversionDataFail(*behaviour_.conversionError);
    else
        listener_->onConversionDataSuccess(behaviour_.conversionData);
}

} // namespace engine::sdk
