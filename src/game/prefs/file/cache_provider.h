#pragma once
// The in-memory maps of the file-based settings store, one per value type, each loaded lazily from its own file
// ("int.bin", "bool.bin", "float.bin", "double.bin", "string.bin": Base64 of a JSON object) and written
// asynchronously on the task scheduler, atomically (temp file, flush, rename).
#include "engine/storage/file_system.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace spdlog {
class logger;
}

namespace game {

/// Owns the five maps and their files. A file that is not Base64 of a JSON object of its type is logged with its
/// name, kept aside as "<file>.corrupt-<n>", and its type starts empty; the other types are not affected.
class CacheProvider {
public:
    template <class T> using Map = std::map<std::string, T, std::less<>>;

    /// The maps; each stays absent until its type is first used.
    struct Data {
        std::optional<Map<int>> intData;
        std::optional<Map<std::string>> stringData;
        std::optional<Map<float>> floatData;
        std::optional<Map<double>> doubleData;
        std::optional<Map<bool>> boolData;
    };

    /// Files live in `folder`; writes run on `scheduler`, which must outlive the writes it was given.
    CacheProvider(std::filesystem::path folder, engine::tasks::Scheduler& scheduler,
                  std::shared_ptr<engine::storage::IFileSystem> fileSystem = {},
                  std::shared_ptr<spdlog::logger> logger = {});

    Data Cache;

    /// The map of each type, loaded from its file on first use.
    Map<int>& GetIntCache();
    Map<bool>& GetBoolCache();
    Map<float>& GetFloatCache();
    Map<double>& GetDoubleCache();
    Map<std::string>& GetStringCache();
    /// Loads the bool, double, float, int and string maps, in that order (those not loaded yet).
    void LoadAll();

    /// The decoded text of "<name>.bin"; empty when the file does not exist or cannot be used (logged).
    std::string LoadData(std::string_view name);
    /// Base64 of the bytes of `plainText`.
    static std::string Base64Encode(std::string_view plainText);
    /// The text whose bytes `base64EncodedData` encodes; nothing for text that is not Base64.
    static std::optional<std::string> Base64Decode(std::string_view base64EncodedData);

    /// Each writes its map's file on the next frame when the map is loaded and holds an entry (its JSON is taken
    /// now); answers false when the write failed (logged with the file's name) and true otherwise. A cancelled
    /// token ends the task as cancelled without writing.
    engine::tasks::Task<bool> SaveIntCache(engine::tasks::CancellationToken cts);
    engine::tasks::Task<bool> SaveBoolCache(engine::tasks::CancellationToken cts);
    engine::tasks::Task<bool> SaveFloatCache(engine::tasks::CancellationToken cts);
    engine::tasks::Task<bool> SaveDoubleCache(engine::tasks::CancellationToken cts);
    engine::tasks::Task<bool> SaveStringCache(engine::tasks::CancellationToken cts);
    /// On the next frame, replaces `path` by the Base64 of `data`: a temp file beside it, flushed, then renamed
    /// over it, so a write that fails or is cut short leaves the previous file whole.
    engine::tasks::Task<bool> SaveInFile(std::filesystem::path path, std::string data,
                                         engine::tasks::CancellationToken cts);

    /// Moves each existing "<type>.bin" to "_<type>.bin" (replacing an older one) and empties all five maps; a
    /// file that cannot be moved is logged and stays.
    void Rename();
    /// Empties all five maps and deletes the five files.
    void DeleteAll();

    /// The file of a type word ("int" → "<folder>/int.bin").
    [[nodiscard]] std::filesystem::path FilePath(std::string_view name) const;

private:
    template <class T> Map<T>& Load(std::optional<Map<T>>& map, std::string_view name);
    template <class T>
    engine::tasks::Task<bool> SaveCache(const std::optional<Map<T>>& map, std::string_view name,
                                        engine::tasks::CancellationToken cts);
    void KeepAside(std::string_view name, const std::string& reason);
    void ClearMaps();

    std::filesystem::path _folder;
    engine::tasks::Scheduler& _scheduler;
    std::shared_ptr<engine::storage::IFileSystem> _fileSystem;
    std::shared_ptr<spdlog::logger> _logger;
};

} // namespace game
