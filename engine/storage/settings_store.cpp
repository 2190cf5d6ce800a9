#include "engine/storage/settings_store.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <vector>

namespace engine::storage {
namespace {

using Json = nlohmann::json;

// Doubles below this magnitude round to a finite float (it is halfway between FLT_MAX and 2^128).
const double FloatRoundingLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

// A float as the shortest decimal that reads back as the same float, so the file shows 0.1 rather than
// 0.10000000149011612. Falls back to the exact double when that decimal would not read back exactly.
double floatForFile(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    const double shortest = std::strtod(text, nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// The file's text as settings: the values the store can hold, the keys it had to drop (with why), or the reason the
// whole file is unusable.
struct Parsed {
    std::map<std::string, std::variant<std::int32_t, float, std::string>, std::less<>> values;
    std::vector<std::string> dropped; // "\"key\" (why)" for each value that cannot be used
    std::string error;
};

std::string keyInQuotes(std::string_view key) { return "\"" + std::string(key) + "\""; }

Parsed parseSettings(const std::string& text) {
    Parsed parsed;
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        parsed.error = "not valid JSON";
        return parsed;
    }
    if (!root.is_object()) {
        parsed.error = "the top level is not an object";
        return parsed;
    }
    for (const auto& [key, value] : root.items()) {
        if (value.is_number_integer()) {
            const bool fits = value.is_number_unsigned()
                                  ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                  : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                        value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (fits)
                parsed.values.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
            else
                parsed.dropped.push_back(keyInQuotes(key) + " (out of the int range)");
        } else if (value.is_number_float()) {
            const double d = value.get<double>();
            if (std::isfinite(d) && std::fabs(d) < FloatRoundingLimit)
                parsed.values.emplace(key, static_cast<float>(d));
            else
                parsed.dropped.push_back(keyInQuotes(key) + " (out of the float range)");
        } else if (value.is_string()) {
            parsed.values.emplace(key, value.get<std::string>());
        } else {
            parsed.dropped.push_back(keyInQuotes(key) + " (" + value.type_name() + " is not an int, a float or a string)");
        }
    }
    return parsed;
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path directory, std::shared_ptr<IFileSystem> fileSystem,
                             std::shared_ptr<spdlog::logger> logger, std::string_view fileName)
    : directory_(std::move(directory)), filePath_(directory_ / std::filesystem::path(std::string(fileName))),
      fileSystem_(fileSystem ? std::move(fileSystem) : std::make_shared<PosixFileSystem>()),
      logger_(logger ? std::move(logger) : spdlog::default_logger()) {
    load();
}

SettingsStore::~SettingsStore() {
    try {
        saveIfChanged();
    } catch (...) {
        // save() reports its own failures; nothing may escape a destructor.
    }
}

std::filesystem::path SettingsStore::tempFilePath() const {
    std::filesystem::path temp = filePath_;
    temp += ".tmp";
    return temp;
}

void SettingsStore::load() {
    const std::filesystem::path temp = tempFilePath();
    if (fileSystem_->exists(temp)) {
        // A save was interrupted before its rename: the settings file still holds the previous save.
        fileSystem_->removeFile(temp);
        logger_->info("[Storage] removed {} left by an interrupted save", temp.string());
    }
    std::optional<std::string> text;
    try {
        text = fileSystem_->readFile(filePath_);
    } catch (const std::exception& e) {
        moveAside(std::string("unreadable: ") + e.what());
        return;
    }
    if (!text)
        return; // first run: nothing saved yet
    Parsed parsed = parseSettings(*text);
    if (!parsed.error.empty()) {
        moveAside(parsed.error);
        return;
    }
    values_ = std::move(parsed.values);
    if (!parsed.dropped.empty()) {
        keepCopyAside(*text, parsed.dropped);
        changed();
        save(); // the file on disk no longer holds what cannot be read
    }
}

std::optional<std::filesystem::path> SettingsStore::freeAsidePath() {
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = filePath_;
        aside += ".corrupt-" + std::to_string(n);
        if (!fileSystem_->exists(aside))
            return aside;
    }
    return std::nullopt;
}

void SettingsStore::moveAside(const std::string& reason) {
    values_.clear();
    const auto aside = freeAsidePath();
    if (!aside) {
        logger_->error("[Storage] settings file {} is corrupt ({}); too many old copies to keep another; started "
                       "from defaults",
                       filePath_.string(), reason);
        return;
    }
    try {
        fileSystem_->renameFile(filePath_, *aside);
        logger_->error("[Storage] settings file {} is corrupt ({}); kept it as {} and started from defaults",
                       filePath_.string(), reason, aside->string());
    } catch (const std::exception& e) {
        logger_->error("[Storage] settings file {} is corrupt ({}) and could not be moved aside ({}); "
                       "started from defaults",
                       filePath_.string(), reason, e.what());
    }
}

void SettingsStore::keepCopyAside(const std::string& text, const std::vector<std::string>& droppedKeys) {
    const auto aside = freeAsidePath();
    std::string kept = "no copy was kept (too many old copies)";
    if (aside) {
        try {
            fileSystem_->writeFileDurably(*aside, text);
            kept = "kept a copy as " + aside->string();
        } catch (const std::exception& e) {
            fileSystem_->removeFile(*aside);
            kept = std::string("could not keep a copy (") + e.what() + ")";
        }
    }
    logger_->error("[Storage] settings file {} holds values that cannot be used; {}; every other value is kept",
                   filePath_.string(), kept);
    for (const std::string& key : droppedKeys)
        logger_->error("[Storage] {} falls back to its default", key);
}

template <class T> const T* SettingsStore::find(std::string_view key, const char* typeName) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return nullptr;
    const T* value = std::get_if<T>(&it->second);
    if (!value && reportedMismatches_.insert(std::string(key)).second)
        logger_->warn("[Storage] \"{}\" is not {} in the settings; it reads as its default", key, typeName);
    return value;
}

template <class T> void SettingsStore::put(std::string_view key, T value) {
    const auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    changed();
}

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* v = find<std::int32_t>(key, "an int");
    return v ? *v : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    const auto* v = find<float>(key, "a float");
    return v ? *v : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto* v = find<std::string>(key, "a string");
    return v ? *v : std::string(defaultValue);
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
    put(key, value);
}

void SettingsStore::setFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        logger_->warn("[Storage] ignored a non-finite float for \"{}\"", key);
        return;
    }
    put(key, value);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end())
        return;
    values_.erase(it);
    changed();
}

void SettingsStore::deleteAll() {
    if (values_.empty())
        return;
    values_.clear();
    changed();
}

bool SettingsStore::save() {
    const std::filesystem::path temp = tempFilePath();
    try {
        Json root = Json::object();
        for (const auto& [key, value] : values_) {
            if (const auto* i = std::get_if<std::int32_t>(&value))
                root[key] = *i;
            else if (const auto* f = std::get_if<float>(&value))
                root[key] = floatForFile(*f);
            else
                root[key] = std::get<std::string>(value);
        }
        std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace);
        text.push_back('\n');
        fileSystem_->createDirectories(directory_);
        fileSystem_->writeFileDurably(temp, text);
        fileSystem_->renameFile(temp, filePath_);
    } catch (const std::exception& e) {
        fileSystem_->removeFile(temp);
        logger_->error("[Storage] could not save settings to {} ({}); the previous file is kept", filePath_.string(),
                       e.what());
        failedRevision_ = revision_;
        return false;
    }
    savedRevision_ = revision_;
    failedRevision_.reset();
    return true;
}

bool SettingsStore::saveIfChanged() {
    if (!hasUnsavedChanges())
        return true;
    if (failedRevision_ == revision_)
        return false; // that very state failed to save already, and was logged
    return save();
}

} // namespace engine::storage
