#include "game/prefs/file/cache_provider.h"

#include "engine/crypto/crypto.h"
#include "engine/json/json_reader.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

namespace game {
namespace {

constexpr int kMaxCorruptCopies = 1000;

template <class T> std::optional<T> valueOf(const nlohmann::json& value);

template <> std::optional<int> valueOf<int>(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.is_number_integer())
        return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}
template <> std::optional<float> valueOf<float>(const nlohmann::json& value) {
    if (!value.is_number())
        return std::nullopt;
    const auto number = static_cast<float>(value.get<double>());
    return std::isfinite(number) ? std::optional<float>(number) : std::nullopt;
}
template <> std::optional<double> valueOf<double>(const nlohmann::json& value) {
    if (!value.is_number())
        return std::nullopt;
    return value.get<double>();
}
template <> std::optional<bool> valueOf<bool>(const nlohmann::json& value) {
    if (!value.is_boolean())
        return std::nullopt;
    return value.get<bool>();
}
template <> std::optional<std::string> valueOf<std::string>(const nlohmann::json& value) {
    if (!value.is_string())
        return std::nullopt;
    return value.get<std::string>();
}

template <class T> constexpr const char* kTypeWord = "";
template <> constexpr const char* kTypeWord<int> = "int";
template <> constexpr const char* kTypeWord<float> = "float";
template <> constexpr const char* kTypeWord<double> = "double";
template <> constexpr const char* kTypeWord<bool> = "bool";
template <> constexpr const char* kTypeWord<std::string> = "string";

constexpr std::string_view kTypeWords[] = {"int", "bool", "float", "double", "string"};

} // namespace

CacheProvider::CacheProvider(std::filesystem::path folder, engine::tasks::Scheduler& scheduler,
                             std::shared_ptr<engine::storage::IFileSystem> fileSystem,
                             std::shared_ptr<spdlog::logger> logger)
    : _folder(std::move(folder)), _scheduler(scheduler),
      _fileSystem(fileSystem ? std::move(fileSystem) : std::make_shared<engine::storage::PosixFileSystem>()),
      _logger(logger ? std::move(logger) : spdlog::default_logger()) {}

CacheProvider::Map<int>& CacheProvider::GetIntCache() {
    return Load(Cache.intData, "int");
}
CacheProvider::Map<bool>& CacheProvider::GetBoolCache() {
    return Load(Cache.boolData, "bool");
}
CacheProvider::Map<float>& CacheProvider::GetFloatCache() {
    return Load(Cache.floatData, "float");
}
CacheProvider::Map<double>& CacheProvider::GetDoubleCache() {
    return Load(Cache.doubleData, "double");
}
CacheProvider::Map<std::string>& CacheProvider::GetStringCache() {
    return Load(Cache.stringData, "string");
}

void CacheProvider::LoadAll() {
    GetBoolCache();
    GetDoubleCache();
    GetFloatCache();
    GetIntCache();
    GetStringCache();
}

std::filesystem::path CacheProvider::FilePath(std::string_view name) const {
    return _folder / (std::string(name) + ".bin");
}

std::string CacheProvider::Base64Encode(std::string_view plainText) {
    return engine::crypto::base64Encode(
        std::span(reinterpret_cast<const std::uint8_t*>(plainText.data()), plainText.size()));
}

std::optional<std::string> CacheProvider::Base64Decode(std::string_view base64EncodedData) {
    auto bytes = engine::crypto::base64Decode(base64EncodedData);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string CacheProvider::LoadData(std::string_view name) {
    std::optional<std::string> raw;
    try {
        raw = _fileSystem->readFile(FilePath(name));
    } catch (const std::exception& error) {
        _logger->error("[PrefsFile] could not read {}.bin ({}); {} values start from defaults", name, error.what(),
                       name);
        return {};
    }
    if (!raw)
        return {};
    // A line break after the text (a file saved by an editor) is not part of it.
    std::string_view text = *raw;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    auto decoded = Base64Decode(text);
    if (!decoded) {
        KeepAside(name, "not Base64 text");
        return {};
    }
    return std::move(*decoded);
}

template <class T> CacheProvider::Map<T>& CacheProvider::Load(std::optional<Map<T>>& map, std::string_view name) {
    if (map)
        return *map;
    map.emplace();
    const std::string text = LoadData(name);
    if (text.empty())
        return *map;
    const engine::json::ReadResult read = engine::json::read(text);
    if (read.error || !read.root.is_object()) {
        KeepAside(name, "not a JSON object");
        return *map;
    }
    Map<T> values;
    for (const auto& [key, value] : read.root.items()) {
        auto typed = valueOf<T>(value);
        if (!typed) {
            const auto* number = engine::json::oversizedAt(read.oversized, nlohmann::json::json_pointer() / key);
            KeepAside(name, "\"" + key + "\" holds " +
                                (number ? number->text + ", a number out of range"
                                        : std::string("no ") + kTypeWord<T> + " value"));
            return *map;
        }
        values.emplace(key, std::move(*typed));
    }
    *map = std::move(values);
    return *map;
}

void CacheProvider::KeepAside(std::string_view name, const std::string& reason) {
    const std::filesystem::path path = FilePath(name);
    const std::string file = path.filename().string();
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        std::filesystem::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        if (_fileSystem->exists(aside))
            continue;
        try {
            _fileSystem->renameFile(path, aside);
            _logger->error("[PrefsFile] {} is corrupt ({}); kept it as {}; {} values start from defaults", file, reason,
                           aside.filename().string(), name);
        } catch (const std::exception& error) {
            _logger->error("[PrefsFile] {} is corrupt ({}) and could not be moved aside ({}); {} values start "
                           "from defaults",
                           file, reason, error.what(), name);
        }
        return;
    }
    _logger->error("[PrefsFile] {} is corrupt ({}); too many old copies to keep another; {} values start from "
                   "defaults",
                   file, reason, name);
}

template <class T>
engine::tasks::Task<bool> CacheProvider::SaveCache(const std::optional<Map<T>>& map, std::string_view name,
                                                   engine::tasks::CancellationToken cts) {
    if (!map || map->empty())
        return engine::tasks::Task<bool>::fromResult(true);
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : *map)
        json[key] = value;
    // Text that is not valid UTF-8 is saved with U+FFFD in its place rather than not at all.
    return SaveInFile(FilePath(name), json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                      std::move(cts));
}

engine::tasks::Task<bool> CacheProvider::SaveIntCache(engine::tasks::CancellationToken cts) {
    return SaveCache(Cache.intData, "int", std::move(cts));
}
engine::tasks::Task<bool> CacheProvider::SaveBoolCache(engine::tasks::CancellationToken cts) {
    return SaveCache(Cache.boolData, "bool", std::move(cts));
}
engine::tasks::Task<bool> CacheProvider::SaveFloatCache(engine::tasks::CancellationToken cts) {
    return SaveCache(Cache.floatData, "float", std::move(cts));
}
engine::tasks::Task<bool> CacheProvider::SaveDoubleCache(engine::tasks::CancellationToken cts) {
    return SaveCache(Cache.doubleData, "double", std::move(cts));
}
engine::tasks::Task<bool> CacheProvider::SaveStringCache(engine::tasks::CancellationToken cts) {
    return SaveCache(Cache.stringData, "string", std::move(cts));
}

engine::tasks::Task<bool> CacheProvider::SaveInFile(std::filesystem::path path, std::string data,
                                                    engine::tasks::CancellationToken cts) {
    // Everything the write needs is taken now: the provider may be gone by the next frame.
    const auto fileSystem = _fileSystem;
    const auto logger = _logger;
    const std::string text = Base64Encode(data);
    co_await _scheduler.nextFrame(cts);
    std::filesystem::path temp = path;
    temp += ".tmp";
    try {
        fileSystem->createDirectories(path.parent_path());
        fileSystem->writeFileDurably(temp, text);
        fileSystem->renameFile(temp, path);
    } catch (const std::exception& error) {
        fileSystem->removeFile(temp);
        logger->error("[PrefsFile] could not save {} ({}); {}", path.filename().string(), error.what(),
                      fileSystem->exists(path) ? "the previous file is kept" : "there is no earlier file of it");
        co_return false;
    }
    co_return true;
}

void CacheProvider::Rename() {
    for (std::string_view name : kTypeWords) {
        const std::filesystem::path path = FilePath(name);
        if (!_fileSystem->exists(path))
            continue;
        try {
            _fileSystem->renameFile(path, _folder / ("_" + std::string(name) + ".bin"));
        } catch (const std::exception& error) {
            // Deleting it now would lose it: it stays where it is.
            _logger->error("[PrefsFile] could not rename {} ({}); kept it", path.filename().string(), error.what());
        }
    }
    // The renamed files are gone from their places already.
    ClearMaps();
}

void CacheProvider::DeleteAll() {
    ClearMaps();
    for (std::string_view name : kTypeWords)
        _fileSystem->removeFile(FilePath(name));
}

void CacheProvider::ClearMaps() {
    Cache.intData.emplace();
    Cache.boolData.emplace();
    Cache.floatData.emplace();
    Cache.doubleData.emplace();
    Cache.stringData.emplace();
}

} // namespace game
