/*
 * Fills two settings structs from JSON files, starting from their defaults and replacing one value
 * at a time. Each loader reads the text, parses it into a document, picks the sections and then
 * reads single fields. Faults travel as ConfigError from the node that finds them to the nearest
 * helper, which logs a warning and carries on, so one bad value does not cost its neighbours.
 */
#include "game/platform/sdk_settings.h"

#include "game/core/configuration/config_json.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

namespace game {
namespace {

/// The document of `text` if it is a JSON object; otherwise the fault is logged with the file and its pointer and
/// the defaults are used. A syntax error names its byte, never the text near it (the text may hold keys).
std::optional<JsonDocument> parseOrReport(const std::string& text, const std::string& fileName) {
    // The object check sits inside the try, so its error is caught below as well: a file holding
    // just [1] is logged and gives nullopt, as a syntax error does.
    try {
        JsonDocument document = parseJsonDocument(text, fileName, ErrorText::Withheld);
        const JsonNode root = JsonNode::root(document);
        if (!root.isObject())
            root.fail("expected an object");
        return document;
    } catch (const ConfigError& error) {
        spdlog::warn("{}; the defaults are used", error.what());
    }
    return std::nullopt;
}

/// Runs `read` on the member `key` of `parent` if it is there; a bad value is logged and skipped.
template <class Fn> void readField(const JsonNode& parent, std::string_view key, Fn&& read) {
    // A missing key is no fault: read is not called, nothing is logged and the field keeps its
    // default. The readers passed in assign only after the conversion has succeeded, so a throw
    // leaves the default untouched. Exceptions other than ConfigError pass through.
    try {
        if (auto node = parent.find(key))
            read(*node);
    } catch (const ConfigError& error) {
        spdlog::warn("{}; the default is used", error.what());
    }
}

/// The member `key` of `parent` as an object to read fields from, if it is there and is one.
std::optional<JsonNode> section(const JsonNode& parent, std::string_view key) {
    // Going through readField gives a section of the wrong kind the same warning as a bad value.
    // With "ads": 5 the fail call skips the assignment, nullopt comes back and the caller passes
    // over the whole section.
    std::optional<JsonNode> found;
    readField(parent, key, [&](const JsonNode& node) {
        if (!node.isObject())
            node.fail("expected an object");
        found = node;
    });
    return found;
}

// Gives nullopt only when the file cannot be opened. An empty file yields empty text, which goes
// on to the parser. Binary mode keeps line ends as they are, so byte positions in syntax errors
// match the file.
std::optional<std::string> readText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

} // namespace

SdkSettings loadSdkSettings(const std::filesystem::path& configDir) {
    SdkSettings settings;
    const auto text = readText(configDir / SdkSettings::kFileName);
    if (!text) {
        // The ConfigError is built only for its message and not thrown, so this warning has the
        // same form as those from the helpers.
        spdlog::warn("{}; the ad network and analytics run without keys",
                     ConfigError(SdkSettings::kFileName, "", "cannot be read").what());
        return settings;
    }
    const auto document = parseOrReport(*text, SdkSettings::kFileName);
    if (!document)
        return settings;
    const JsonNode root = JsonNode::root(*document);
    if (auto ads = section(root, "ads")) {
        readField(*ads, "sdkKey", [&](const JsonNode& n) { settings.ads.sdkKey = n.asString(); });
        readField(*ads, "rewardedKey", [&](const JsonNode& n) { settings.ads.rewardedKey = n.asName(); });
        readField(*ads, "interstitialKey", [&](const JsonNode& n) { settings.ads.interstitialKey = n.asName(); });
        readField(*ads, "bannerKey", [&](const JsonNode& n) { settings.ads.bannerKey = n.asName(); });
        // The two intervals stand in the "ads" section of the file but in SdkSettings itself, not
        // in its ads member. They are read with the limits 0 and 3600; a refused value leaves the
        // struct's 2 seconds.
        readField(*ads, "reloadRewardsTimeInterval",
                  [&](const JsonNode& n) { settings.reloadRewardsTimeInterval = n.asFloat(0.0f, 3600.0f); });
        readField(*ads, "reloadInterstitialTimeInterval",
                  [&](const JsonNode& n) { settings.reloadInterstitialTimeInterval = n.asFloat(0.0f, 3600.0f); });
    }
    if (auto product = section(root, "productAnalytics")) {
        readField(*product, "apiKey", [&](const JsonNode& n) { settings.productAnalyticsApiKey = n.asString(); });
        readField(*product, "endpoint", [&](const JsonNode& n) { settings.productAnalyticsEndpoint = n.asString(); });
    }
    if (auto attribution = section(root, "attribution"))
        readField(*attribution, "devKey", [&](const JsonNode& n) { settings.attributionDevKey = n.asString(); });
    return settings;
}

// Starts from the struct's own defaults. Text that cannot be parsed returns them unchanged, after
// the warning from parseOrReport.
StandInSettings parseStandInSettings(const std::string& text, const std::string& fileName) {
    StandInSettings settings;
    const auto document = parseOrReport(text, fileName);
    if (!document)
        return settings;
    const JsonNode root = JsonNode::root(*document);
    if (auto network = section(root, "network"))
        readField(*network, "online", [&](const JsonNode& n) { settings.online = n.asBool(); });
    if (auto ads = section(root, "ads")) {
        // An unknown word is turned into a ConfigError, so readField logs it like any other bad
        // value. "load": "fast" gives a warning that lists the accepted words, and ads.load keeps
        // its default.
        readField(*ads, "load", [&](const JsonNode& n) {
            const auto outcome = engine::sdk::parseAdLoadOutcome(n.asString());
            if (!outcome)
                n.fail("expected \"success\", \"error\", \"no_fill\" or \"slow\"");
            settings.ads.load = *outcome;
        });
        readField(*ads, "slow_load_seconds",
                  [&](const JsonNode& n) { settings.ads.slowLoadSeconds = n.asFloat(0.0f, 3600.0f); });
        readField(*ads, "show", [&](const JsonNode& n) {
            const auto outcome = engine::sdk::parseAdShowOutcome(n.asString());
            if (!outcome)
                n.fail("expected \"success\", \"interrupted\", \"error\" or \"not_loaded\"");
            settings.ads.show = *outcome;
        });
        readField(*ads, "duration_seconds",
                  [&](const JsonNode& n) { settings.ads.durationSeconds = n.asFloat(0.0f, 3600.0f); });
    }
    if (auto attribution = section(root, "attribution")) {
        // A string is taken as it stands, because dump would put quotes around it and escape its
        // content. Other kinds are written as compact JSON: {"a": 1} becomes {"a":1}.
        readField(*attribution, "conversion_data", [&](const JsonNode& n) {
            // An object as it is, or its text form as the service would deliver it.
            settings.attribution.conversionData = n.isString() ? n.asString() : n.json().dump();
        });
        readField(*attribution, "conversion_error",
                  [&](const JsonNode& n) { settings.attribution.conversionError = n.asString(); });
    }
    return settings;
}

// The fallback counts only when the file cannot be opened, and that case is not logged. It is not
// merged with a file that exists: fields which are absent or broken there get the StandInSettings
// defaults, not the values of withoutFile.
StandInSettings loadStandInSettings(const std::filesystem::path& dataDir, const StandInSettings& withoutFile) {
    const auto text = readText(dataDir / StandInSettings::kFileName);
    if (!text)
        return withoutFile;
    return parseStandInSettings(*text, StandInSettings::kFileName);
}

} // namespace game
