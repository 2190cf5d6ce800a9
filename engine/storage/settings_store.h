#pragma once
// Key-value stored settings: 32-bit ints, floats and strings under string keys, kept in memory and saved as one
// JSON file. Saving is atomic (temp file, fsync, rename), and a damaged file never stops the program.
#include "engine/storage/file_system.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace spdlog {
class logger;
}

namespace engine::storage {

/// Settings under string keys, each an int, a float or a string. Reads and writes work on memory; save() writes
/// the file. Construction loads the file: a missing one starts empty; an unreadable one, one larger than
/// MaxFileBytes, or one that is not a JSON object, is renamed to "<file>.corrupt-<n>" (lowest free n from 1), logged
/// with the "[Storage] " tag, and the store starts empty. A file whose object holds some values the store cannot use
/// (true, null, a list, a number out of range, even one beyond a double such as 1e309), or values that the load
/// check repairs, is copied to "<file>.corrupt-<n>"; every other value is kept, each dropped or repaired key is
/// logged, and the cleaned file is saved at once. A temp file left by an interrupted save is removed. Reading a key
/// stored with another type answers the default and logs that key once. Main thread only.
class SettingsStore {
public:
    /// Name of the settings file inside the data folder.
    static constexpr std::string_view DefaultFileName = "settings.json";
    /// The largest settings file that is read, far above what a program keeps in it.
    static constexpr std::uintmax_t MaxFileBytes = 1024 * 1024;

    /// One stored value.
    using Value = std::variant<std::int32_t, float, std::string>;
    /// What a loaded value that cannot be used as it stands becomes: `value`, or, when that is empty, nothing (the
    /// key is dropped and reads as its default). `why` is logged with the key.
    struct Repair {
        std::optional<Value> value;
        std::string why;
    };
    /// Looks at each value as the file is loaded; answers a repair for one the program cannot use as it is.
    using LoadCheck = std::function<std::optional<Repair>(std::string_view key, const Value& value)>;

    /// Opens `<directory>/<fileName>`. `fileSystem` defaults to the real one, `logger` to the default logger;
    /// `check`, when given, looks at every loaded value.
    explicit SettingsStore(std::filesystem::path directory, std::shared_ptr<IFileSystem> fileSystem = {},
                           std::shared_ptr<spdlog::logger> logger = {}, std::string_view fileName = DefaultFileName,
                           LoadCheck check = {});
    /// saveIfChanged() (failures are logged, never thrown).
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The int under `key`, or `defaultValue` when it is missing or not an int.
    [[nodiscard]] std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    /// The float under `key`, or `defaultValue` when it is missing or not a float.
    [[nodiscard]] float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The string under `key`, or `defaultValue` when it is missing or not a string.
    [[nodiscard]] std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Stores an int under `key`, replacing whatever was there.
    void setInt(std::string_view key, std::int32_t value);
    /// Stores a float; NaN and infinities cannot be saved and are ignored with a logged warning.
    void setFloat(std::string_view key, float value);
    /// Stores a string (UTF-8; invalid sequences are saved as U+FFFD).
    void setString(std::string_view key, std::string_view value);

    /// Whether anything is stored under `key`.
    [[nodiscard]] bool hasKey(std::string_view key) const;
    /// Removes `key` (nothing happens when it is missing).
    void deleteKey(std::string_view key);
    /// Removes every key.
    void deleteAll();

    /// Writes all settings: a temp file beside the settings file, flushed, then renamed over it. Answers false when
    /// that fails; the previous file then stays as it was and the changes stay pending. A failure is logged when
    /// it differs from the last one logged, and the first success after failures is logged too, so that a full
    /// disk gives one line rather than one per save.
    bool save();
    /// save() when something changed since the last save attempt, so a failure that nothing new follows is not
    /// tried and logged again. True when the file holds every change.
    bool saveIfChanged();
    /// Whether there are changes since the last successful save or load.
    [[nodiscard]] bool hasUnsavedChanges() const noexcept { return revision_ != savedRevision_; }
    /// Number of stored keys.
    [[nodiscard]] std::size_t size() const noexcept { return values_.size(); }

    /// The settings file.
    [[nodiscard]] const std::filesystem::path& filePath() const noexcept { return filePath_; }
    /// The temp file a save writes first.
    [[nodiscard]] std::filesystem::path tempFilePath() const;

private:
    void load();
    void moveAside(const std::string& reason);
    void keepCopyAside(const std::string& text, const std::vector<std::string>& changedKeys);
    std::optional<std::filesystem::path> freeAsidePath();
    template <class T> const T* find(std::string_view key, const char* typeName) const;
    template <class T> void put(std::string_view key, T value);
    void changed() noexcept { ++revision_; }

    std::filesystem::path directory_;
    std::filesystem::path filePath_;
    std::shared_ptr<IFileSystem> fileSystem_;
    std::shared_ptr<spdlog::logger> logger_;
    LoadCheck check_;
    std::map<std::string, Value, std::less<>> values_;
    // Every change counts up; the file holds savedRevision_, and the last failed save tried failedRevision_.
    std::uint64_t revision_ = 0;
    std::uint64_t savedRevision_ = 0;
    std::optional<std::uint64_t> failedRevision_;
    // What the last logged save failure said; empty while saves succeed.
    std::optional<std::string> loggedFailure_;
    mutable std::set<std::string, std::less<>> reportedMismatches_;
};

} // namespace engine::storage
