/*
 * Turns sessions, events and user property changes into JSON records and hands each one to a
 * shared JsonLinesLog through write(). User properties are also held in memory, where later calls
 * merge into them or add to them. Two flags steer the flow: sessionEvents_ decides whether
 * sessions get lines of their own, and logEvent() opens a session by itself only when that flag is
 * on and init() has run.
 */
#include "engine/sdk/product_analytics_client.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine::sdk {

ProductAnalyticsClient::ProductAnalyticsClient(std::shared_ptr<JsonLinesLog> log) : log_(std::move(log)) {}

bool ProductAnalyticsClient::isWellFormedApiKey(std::string_view key) {
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void ProductAnalyticsClient::write(Json line) {
    if (log_)
        log_->append(line);
}

void ProductAnalyticsClient::init(const std::string& apiKey) {
    if (!isWellFormedApiKey(apiKey))
        spdlog::warn("Product analytics: the API key is not 32 lowercase hexadecimal characters");
    // A malformed key only causes the warning above; the client still counts as initialized.
    initialized_ = true;
    write(Json{{"type", "init"}, {"server_url", serverUrl_}});
}

void ProductAnalyticsClient::startSession() {
    if (inSession_)
        return;
    inSession_ = true;
    // Ids start at 1 and advance even while session events are off, so the ids seen in the file
    // can skip numbers.
    ++sessionId_;
    if (sessionEvents_)
        write(Json{{"type", "session_start"}, {"session", sessionId_}});
}

void ProductAnalyticsClient::endSession() {
    if (!inSession_)
        return;
    inSession_ = false;
    if (sessionEvents_)
        write(Json{{"type", "session_end"}, {"session", sessionId_}});
}

void ProductAnalyticsClient::logEvent(std::string_view name, const Json& properties) {
    // With session events on, the first event after a session ended opens the next one.
    if (sessionEvents_ && initialized_ && !inSession_)
        startSession();
    if (logging_)
        spdlog::debug("Product analytics: event {} {}", name, properties.dump());
    Json line = Json::object();
    line["type"] = "event";
    line["name"] = name;
    // Properties that are not an object, such as null or an array, become {} so that the event
    // itself is still recorded.
    line["properties"] = properties.is_object() ? properties : Json::object();
    write(std::move(line));
}

void ProductAnalyticsClient::setUserProperties(const Json& properties) {
    if (!properties.is_object())
        return;
    for (auto it = properties.begin(); it != properties.end(); ++it)
        userProperties_[it.key()] = it.value();
    write(Json{{"type", "user_properties"}, {"properties", properties}});
}

void ProductAnalyticsClient::setUserProperty(std::string_view key, const Json& value) {
    Json one = Json::object();
    one[std::string(key)] = value;
    setUserProperties(one);
}

void ProductAnalyticsClient::addUserProperty(std::string_view key, const Json& value) {
    // A missing key is created as null here, so a first add stores the value itself. Sums are kept
    // as doubles: 2 held plus 3 gives 5.0. A number added to a held text leaves the text as it is.
    Json& held = userProperties_[std::string(key)];
    if (held.is_number() && value.is_number())
        held = held.get<double>() + value.get<double>();
    else if (held.is_null() || !value.is_number())
        held = value;
    Json one = Json::object();
    one[std::string(key)] = value;
    write(Json{{"type", "user_properties"}, {"add", one}});
}

} // namespace engine::sdk
