#pragma once
// A local attribution service: install attribution ("conversion data") reported to a listener once per start,
// and in-app events written as JSON lines to its event file. The developer key is never written or logged.
#include "engine/sdk/json_lines_log.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::sdk {

/// Receives the attribution answers, on the caller's thread from update().
class ConversionListener {
public:
    virtual ~ConversionListener() = default;
    /// The install's attribution as a JSON object text.
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

/// What the service reports after start(): the conversion data text, or the failure text when that is set.
struct AttributionBehaviour {
    std::string conversionData = R"({"af_status":"Organic"})";
    std::optional<std::string> conversionError;
};

class AttributionClient {
public:
    AttributionClient(AttributionBehaviour behaviour, std::shared_ptr<JsonLinesLog> log);

    void setDebug(bool debug) { debug_ = debug; }
    /// `listener` (may be null) must stay alive until setListener(nullptr) or the client's end. A developer key
    /// that is not 22 letters and digits is reported (not shown).
    void init(const std::string& devKey, const std::string& appId, ConversionListener* listener);
    void setListener(ConversionListener* listener) { listener_ = listener; }
    /// Starts the service; the conversion data arrives on the next update.
    void start();
    [[nodiscard]] bool started() const { return started_; }
    /// One event line: {"type": "event", "name", "properties"} with the text values.
    void sendEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values);
    /// Delivers the conversion data once after start().
    void update();

    [[nodiscard]] static bool isWellFormedDevKey(std::string_view key);

private:
    AttributionBehaviour behaviour_;
    std::shared_ptr<JsonLinesLog> log_;
    ConversionListener* listener_ = nullptr;
    bool debug_ = false;
    bool started_ = false;
    bool delivered_ = false;
};

} // namespace engine::sdk
