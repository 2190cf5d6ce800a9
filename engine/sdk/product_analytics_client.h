#pragma once
// A local product-analytics service: sessions, events with properties and user properties, each written as one
// JSON line to its event file. The API key is checked for its form and never written or logged.
#include "engine/sdk/json_lines_log.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::sdk {

class ProductAnalyticsClient {
public:
    /// `log` receives the lines (null: nothing is written).
    explicit ProductAnalyticsClient(std::shared_ptr<JsonLinesLog> log);

    /// The service endpoint named in the event file's init line.
    void setServerUrl(std::string url) { serverUrl_ = std::move(url); }
    /// Writes a debug log line per event.
    void enableLogging(bool enabled) { logging_ = enabled; }
    /// Whether session starts and ends get lines of their own.
    void enableSessionEvents(bool enabled) { sessionEvents_ = enabled; }
    /// Starts the client. A key that is not 32 lowercase hexadecimal characters is reported (not shown).
    void init(const std::string& apiKey);
    [[nodiscard]] bool initialized() const { return initialized_; }

    void startSession();
    void endSession();
    [[nodiscard]] bool inSession() const { return inSession_; }

    /// One event line: {"type": "event", "name", "properties"}.
    void logEvent(std::string_view name, const Json& properties);
    /// One line with the user properties set: {"type": "user_properties", "properties"}.
    void setUserProperties(const Json& properties);
    void setUserProperty(std::string_view key, const Json& value);
    /// Adds `value` to a numeric user property (a text value replaces it): {"type": "user_properties", "add"}.
    void addUserProperty(std::string_view key, const Json& value);
    /// The user properties as the service holds them now.
    [[nodiscard]] const Json& userProperties() const { return userProperties_; }

    [[nodiscard]] static bool isWellFormedApiKey(std::string_view key);

private:
    void write(Json line);

    std::shared_ptr<JsonLinesLog> log_;
    std::string serverUrl_;
    bool logging_ = false;
    bool sessionEvents_ = false;
    bool initialized_ = false;
    bool inSession_ = false;
    long long sessionId_ = 0;
    Json userProperties_ = Json::object();
};

} // namespace engine::sdk
