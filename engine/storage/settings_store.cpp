/*
 * Keeps typed settings (int, float, string) in memory and mirrors them to one JSON file. The
 * constructor loads the file through parseSettings() and repairValues(); a file unusable as a
 * whole is moved aside, while single bad values are dropped or repaired after a copy is kept.
 * Getters and setters touch only the map, and setters mark the state as changed. save() writes a
 * temporary file and renames it over the real one, and saveIfChanged(), also run by the
 * destructor, compares revisions to skip needless or already failed saves.
 */
#include "engine/storage/settings_store.h"

#include "engine/json/json_reader.h"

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
    // The shortest form of a float is well under 32 characters, which leaves room for the
    // terminator strtod needs.
    const auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    // strtod follows the locale's decimal sign. Where that is a comma, "0.1" reads as 0, the
    // comparison below fails and the exact double is used.
    const double shortest = std::strtod(text, nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// The file's text as settings: the values the store can hold, what became of each key it could not keep as it
// stood, or the reason the whole file is unusable.
struct Parsed {
    // Stays empty when `error` is set: the whole-file checks come before the first value is
    // stored.
    std::map<std::string, SettingsStore::Value, std::less<>> values;
    std::vector<std::string> changed; // "\"key\" (why) falls back to its default", or "... is repaired to ..."
    std::string error;
};

std::string keyInQuotes(std::string_view key) { return "\"" + std::string(key) + "\""; }

std::string dropped(std::string_view key, const std::string& why) {
    return keyInQuotes(key) + " (" + why + ") falls back to its default";
}

std::string valueText(const SettingsStore::Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
        return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, *f);
        return std::string(text, result.ptr);
    }
    // Quoted and escaped as JSON, so line breaks in a value cannot split the log message. Invalid
    // UTF-8 is replaced instead of throwing.
    return Json(std::get<std::string>(value)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Has two levels of failure: bad JSON or a top level that is not an object sets `error` and ends
// the parse, while a bad value costs only its own key and adds a line to `changed`.
Parsed parseSettings(const std::string& text) {
    Parsed parsed;
    const engine::json::ReadResult read = engine::json::read(text);
    if (read.error) {
        parsed.error = "not valid JSON";
        return parsed;
    }
    const Json& root = read.root;
    if (!root.is_object()) {
        parsed.error = "the top level is not an object";
        return parsed;
    }
    for (const auto& [key, value] : root.items()) {
        if (value.is_number_integer()) {
            // Unsigned values are compared as uint64, since one above the int64 maximum would turn
            // negative in the signed comparison and could pass. 2147483647 is kept and 2147483648
            // is dropped.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                  : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                        value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (fits)
                parsed.values.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
            else
                parsed.changed.push_back(dropped(key, "out of the int range"));
        } else if (value.is_number_float()) {
            // The range is checked before narrowing, because converting a double beyond the float
            // range is undefined. 3.4e38 is kept and 1e39 is dropped.
            const double d = value.get<double>();
            if (std::isfinite(d) && std::fabs(d) < FloatRoundingLimit)
                parsed.values.emplace(key, static_cast<float>(d));
            else
                parsed.changed.push_back(dropped(key, "out of the float range"));
        } else if (value.is_string()) {
            parsed.values.emplace(key, value.get<std::string>());
        } else if (const auto* number = engine::json::oversizedAt(read.oversized, Json::json_pointer() / key)) {
            // The reader lists numbers too large for it separately; asking that list first lets
            // the message show the number's own text rather than a type name.
            parsed.changed.push_back(dropped(key, number->text + " is out of range"));
        } else {
            // Reached by null, booleans, arrays and objects.
            parsed.changed.push_back(
                dropped(key, std::string(value.type_name()) + " is not an int, a float or a string"));
        }
    }
    return parsed;
}

// Runs the load check over every value: each repair replaces or drops its value and is described.
void repairValues(Parsed& parsed, const SettingsStore::LoadCheck& check) {
    if (!check)
        return;
    // The loop header has no increment: a kept value steps forward in the body, and an erased one
    // continues from the iterator erase() returns.
    for (auto it = parsed.values.begin(); it != parsed.values.end();) {
        auto repair = check(it->first, it->second);
        if (!repair) {
            ++it;
            continue;
        }
        if (repair->value) {
            // The description is built before the repaired value is moved out on the next
            // statement.
            parsed.changed.push_back(keyInQuotes(it->first) + " (" + repair->why + ") is repaired to " +
                                     valueText(*repair->value));
            it->second = std::move(*repair->value);
            ++it;
        } else {
            parsed.changed.push_back(dropped(it->first, repair->why));
            it = parsed.values.erase(it);
        }
    }
}

} // namespace

// Null arguments get defaults: the real file system and spdlog's default logger. Members are
// initialized in the order they are declared, so directory_ must stay declared before filePath_,
// which is built from it. load() comes last because it uses them all, and it may already rename or
// write files.
SettingsStore::SettingsStore(std::filesystem::path directory, std::shared_ptr<IFileSystem> fileSystem,
                             std::shared_ptr<spdlog::logger> logger, std::string_view fileName, LoadCheck check)
    : directory_(std::move(directory)), filePath_(directory_ / std::filesystem::path(std::string(fileName))),
      fileSystem_(fileSystem ? std::move(fileSystem) : std::make_shared<PosixFileSystem>()),
      logger_(logger ? std::move(logger) : spdlog::default_logger()), check_(std::move(check)) {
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
    // The suffix is appended to the full name, so the temporary file sits in the same folder as
    // the settings file; a rename across file systems would fail.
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
        // A file far larger than any this store writes is not read at all: it would only slow every start and save.
        if (const auto size = fileSystem_->fileSize(filePath_); size && *size > MaxFileBytes) {
            moveAside(std::to_string(*size) + " bytes, more than the " + std::to_string(MaxFileBytes) +
                      " bytes a settings file may have");
            return;
        }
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
    // Repairs run before values_ is filled, so the store never holds a value that the check turned
    // down.
    repairValues(parsed, check_);
    values_ = std::move(parsed.values);
    if (!parsed.changed.empty()) {
        // The copy has to be made before save(), which replaces the only file still holding the
        // original text.
        keepCopyAside(*text, parsed.changed);
        changed();
        save(); // the file on disk no longer holds what cannot be used
    }
}

std::optional<std::filesystem::path> SettingsStore::freeAsidePath() {
    // Returns the lowest free number: with .corrupt-1 and .corrupt-3 present, the result ends in
    // .corrupt-2. After 999 copies there is no name left, which bounds how many can pile up.
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = filePath_;
        aside += ".corrupt-" + std::to_string(n);
        if (!fileSystem_->exists(aside))
            return aside;
    }
    return std::nullopt;
}

void SettingsStore::moveAside(const std::string& reason) {
    // The store starts empty whether or not the file can be moved, so getters return the defaults
    // their callers pass.
    values_.clear();
    const auto aside = freeAsidePath();
    if (!aside) {
        logger_->error("[Storage] settings file {} is corrupt ({}); too many old copies to keep another; started "
                       "from defaults",
                       filePath_.string(), reason);
        return;
    }
    try {
        // Renaming keeps the bytes exactly as they were, even when they could not be read.
        fileSystem_->renameFile(filePath_, *aside);
        logger_->error("[Storage] settings file {} is corrupt ({}); kept it as {} and started from defaults",
                       filePath_.string(), reason, aside->string());
    } catch (const std::exception& e) {
        logger_->error("[Storage] settings file {} is corrupt ({}) and could not be moved aside ({}); "
                       "started from defaults",
                       filePath_.string(), reason, e.what());
    }
}

void SettingsStore::keepCopyAside(const std::string& text, const std::vector<std::string>& changedKeys) {
    const auto aside = freeAsidePath();
    std::string kept = "no copy was kept (too many old copies)";
    if (aside) {
        try {
            // Written as a second file instead of a rename, so the settings file stays in place
            // until save() has its replacement ready.
            fileSystem_->writeFileDurably(*aside, text);
            kept = "kept a copy as " + aside->string();
        } catch (const std::exception& e) {
            // Removes a partly written copy, which would otherwise take up a number and look like
            // a complete one.
            fileSystem_->removeFile(*aside);
            kept = std::string("could not keep a copy (") + e.what() + ")";
        }
    }
    logger_->error("[Storage] settings file {} holds values that cannot be used as they stand; {}; every other "
                   "value is kept",
                   filePath_.string(), kept);
    for (const std::string& key : changedKeys)
        logger_->error("[Storage] {}", key);
}

// Returns a pointer into values_, or null when the key is missing or holds another type; the
// getters copy from it at once, as a later change to the map could invalidate it. Types are not
// converted: an int 3 read through getFloat() gives the default.
template <class T> const T* SettingsStore::find(std::string_view key, const char* typeName) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return nullptr;
    const T* value = std::get_if<T>(&it->second);
    // insert() reports true only the first time, so a key read every frame with the wrong type is
    // logged once.
    if (!value && reportedMismatches_.insert(std::string(key)).second)
        logger_->warn("[Storage] \"{}\" is not {} in the settings; it reads as its default", key, typeName);
    return value;
}

template <class T> void SettingsStore::put(std::string_view key, T value) {
    // The key string is built only for a new entry. An existing entry takes the new value's type
    // along with it, and writing an equal value still counts as a change.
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
    // JSON has no NaN or infinity: the library would write null, which the next load would drop.
    // The value held before stays.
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
    // Deleting a missing key is not a change, so it does not cause a save.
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

// Always attempts the write, even when nothing changed or this state failed before; those
// shortcuts belong to saveIfChanged(). Exceptions derived from std::exception inside the try
// become a false result.
bool SettingsStore::save() {
    const std::filesystem::path temp = tempFilePath();
    try {
        Json root = Json::object();
        for (const auto& [key, value] : values_) {
            // The type survives the round trip: a float 3 is stored as a double and written as
            // 3.0, which loads as a float again, while an int 3 is written as 3.
            if (const auto* i = std::get_if<std::int32_t>(&value))
                root[key] = *i;
            else if (const auto* f = std::get_if<float>(&value))
                root[key] = floatForFile(*f);
            else
                root[key] = std::get<std::string>(value);
        }
        // Invalid UTF-8 in a string is replaced; the default handling would throw and one bad
        // string would block every save.
        std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace);
        text.push_back('\n');
        fileSystem_->createDirectories(directory_);
        // The complete text is flushed under the temporary name before the rename, so a crash in
        // between leaves the earlier settings file untouched.
        fileSystem_->writeFileDurably(temp, text);
        fileSystem_->renameFile(temp, filePath_);
    } catch (const std::exception& e) {
        fileSystem_->removeFile(temp);
        // Remembers which state failed, so that saveIfChanged() does not write the same state
        // again.
        failedRevision_ = revision_;
        // A repeated failure with the same text is logged once; a different reason is logged anew,
        // and a success resets this.
        if (loggedFailure_ != e.what()) {
            loggedFailure_ = e.what();
            logger_->error("[Storage] could not save settings to {} ({}); {}", filePath_.string(), e.what(),
                           fileSystem_->exists(filePath_)
                               ? "the previous file is kept"
                               : "there is no earlier settings file, so none are on the disk");
        }
        return false;
    }
    savedRevision_ = revision_;
    failedRevision_.reset();
    if (loggedFailure_) {
        loggedFailure_.reset();
        logger_->info("[Storage] saved settings to {} again", filePath_.string());
    }
    return true;
}

bool SettingsStore::saveIfChanged() {
    // Having nothing to save counts as success.
    if (!hasUnsavedChanges())
        return true;
    // After a successful save failedRevision_ is empty and equals no revision. To retry a state
    // that failed, call save() directly.
    if (failedRevision_ == revision_)
        return false; // that very state failed to save already, and was logged
    return save();
}

} // namespace engine::storage
