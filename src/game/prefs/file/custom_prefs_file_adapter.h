#pragma once
// A settings provider that keeps each value type in its own Base64 file in a data folder (see CacheProvider).
// The game saves through the engine's settings store; this provider plugs in behind the same interface.
#include "game/prefs/file/cache_provider.h"
#include "game/prefs/i_prefs_provider.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace game {

/// Values live in memory, one map per type, each loaded from its file when its type is first used; Save() writes
/// every loaded, non-empty map to its file on the next frame of the scheduler and answers true once the writes
/// are under way (a write that fails is logged with the file's name and leaves the old file). Main thread only.
class CustomPrefsFileAdapter final : public IPrefsProvider {
public:
    using Data = CacheProvider::Data;

    CustomPrefsFileAdapter(std::filesystem::path folder, engine::tasks::Scheduler& scheduler,
                           std::shared_ptr<engine::storage::IFileSystem> fileSystem = {},
                           std::shared_ptr<spdlog::logger> logger = {});

    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    /// NaN and infinities cannot be saved: they are ignored with a logged warning (SetDouble alike).
    void SetFloat(std::string_view key, float value) override;
    void SetDouble(std::string_view key, double value) override;
    void SetBool(std::string_view key, bool value) override;
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue) override;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue) override;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue) override;
    [[nodiscard]] double GetDouble(std::string_view key, double defaultValue) override;
    [[nodiscard]] bool GetBool(std::string_view key, bool defaultValue) override;
    /// In the int, bool, float, double or string map (checked in that order).
    [[nodiscard]] bool HasKey(std::string_view key) override;
    /// Removes `key` from every type's map.
    void RemoveKey(std::string_view key) override;
    bool Save() override;
    void LoadAll() override;
    /// Moves the files to "_<type>.bin" and empties the maps; writes still pending are dropped.
    void Rename() override;
    /// Empties the maps and deletes the files; writes still pending are dropped.
    void DeleteAll() override;

private:
    void DropPendingSaves();

    CacheProvider _cache;
    std::optional<engine::tasks::CancellationTokenSource> _prevCts;
    std::shared_ptr<spdlog::logger> _logger;
};

} // namespace game
