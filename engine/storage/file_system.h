#pragma once
// The few file operations the settings store needs, behind an interface so tests can make them fail.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

/// File operations used by SettingsStore. Failures are reported by throwing (std::system_error or any
/// std::exception); the store catches them.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    /// The whole content of `path`; nothing when the file does not exist. Throws when it exists but cannot be read.
    virtual std::optional<std::string> readFile(const std::filesystem::path& path) = 0;
    /// Creates or truncates `path`, writes `content` and flushes it to the disk (fsync) before returning.
    virtual void writeFileDurably(const std::filesystem::path& path, std::string_view content) = 0;
    /// Atomically renames `from` to `to` (replacing `to`), then flushes the folder entry to the disk.
    virtual void renameFile(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Whether anything exists at `path`.
    virtual bool exists(const std::filesystem::path& path) = 0;
    /// The size in bytes of the file at `path`; nothing when it does not exist. Throws when it cannot be asked.
    virtual std::optional<std::uintmax_t> fileSize(const std::filesystem::path& path) = 0;
    /// Removes the file if it exists; never throws.
    virtual void removeFile(const std::filesystem::path& path) noexcept = 0;
    /// Creates `path` and its parents when missing.
    virtual void createDirectories(const std::filesystem::path& path) = 0;
};

/// The real file system, through POSIX calls (open/write/fsync/rename).
class PosixFileSystem : public IFileSystem {
public:
    std::optional<std::string> readFile(const std::filesystem::path& path) override;
    void writeFileDurably(const std::filesystem::path& path, std::string_view content) override;
    void renameFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool exists(const std::filesystem::path& path) override;
    std::optional<std::uintmax_t> fileSize(const std::filesystem::path& path) override;
    void removeFile(const std::filesystem::path& path) noexcept override;
    void createDirectories(const std::filesystem::path& path) override;
};

} // namespace engine::storage
