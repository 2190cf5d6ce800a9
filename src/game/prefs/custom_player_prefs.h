#pragma once
// The one entry point for saved values: typed get and set per key, each call choosing the plain or the secured
// provider. The game itself always uses the plain one and never asks for an immediate save.
#include "game/prefs/date_time.h"
#include "game/prefs/des_encryption.h"
#include "game/prefs/i_prefs_provider.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {
class SettingsStore;
}

namespace spdlog {
class logger;
}

namespace game {

/// Typed saved values over two providers: `isSecured` false picks the plain one, true the secured one;
/// `saveImmediately` true saves after the write. Bools are stored as int 1/0 (read back true only for 1),
/// doubles as G17 text, longs as Base64 of their 8 little-endian bytes, date-times as the decimal text of their
/// 64-bit binary form, objects as JSON text. One instance, shared by everything that saves, lives for the run.
class CustomPlayerPrefs {
public:
    static constexpr std::string_view DefaultString = "";
    static constexpr DateTime DefaultDateTime{};
    static constexpr bool DefaultBoolValue = false;
    static constexpr int DefaultIntValue = 0;
    static constexpr int BoolTrueIntValue = 1;
    static constexpr int BoolFalseIntValue = 0;
    static constexpr float DefaultFloatValue = 0.0f;
    static constexpr double DefaultDoubleValue = 0.0;
    static constexpr std::string_view DoubleFormatSpecifier = "G17";

    /// Both providers over one settings store; the secured one is tied to `deviceIdentifier`.
    CustomPlayerPrefs(std::shared_ptr<engine::storage::SettingsStore> store, std::string deviceIdentifier,
                      std::shared_ptr<spdlog::logger> logger = {}, RandomBytesSource randomBytes = {});
    /// Over any two providers.
    CustomPlayerPrefs(std::shared_ptr<IPrefsProvider> prefsProvider,
                      std::shared_ptr<IPrefsProvider> securedPrefsProvider);

    /// The plain provider for false, the secured one for true.
    [[nodiscard]] IPrefsProvider& GetIPrefsProvider(bool isSecured) const;

    void SetInt(std::string_view key, int value, bool saveImmediately = false, bool isSecured = false);
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = DefaultIntValue, bool isSecured = false) const;
    template <std::same_as<bool> B> [[nodiscard]] int GetInt(std::string_view key, B isSecured) const {
        return GetInt(key, DefaultIntValue, isSecured);
    }

    void SetBool(std::string_view key, bool value, bool saveImmediately = false, bool isSecured = false);
    [[nodiscard]] bool GetBool(std::string_view key, bool defaultValue = DefaultBoolValue,
                               bool isSecured = false) const;

    void SetFloat(std::string_view key, float value, bool saveImmediately = false, bool isSecured = false);
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = DefaultFloatValue,
                                 bool isSecured = false) const;
    template <std::same_as<bool> B> [[nodiscard]] float GetFloat(std::string_view key, B isSecured) const {
        return GetFloat(key, DefaultFloatValue, isSecured);
    }

    /// Stored as text; an empty or unparsable entry reads as the default.
    void SetDouble(std::string_view key, double value, bool saveImmediately = false, bool isSecured = false);
    [[nodiscard]] double GetDouble(std::string_view key, double defaultValue = DefaultDoubleValue,
                                   bool isSecured = false) const;
    template <std::same_as<bool> B> [[nodiscard]] double GetDouble(std::string_view key, B isSecured) const {
        return GetDouble(key, DefaultDoubleValue, isSecured);
    }

    /// Stored as Base64 text; a malformed entry reads as the default.
    void SetLong(std::string_view key, std::int64_t value, bool saveImmediately = false, bool isSecured = false);
    [[nodiscard]] std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0,
                                       bool isSecured = false) const;

    /// Stored as decimal text of ToBinary(); an empty or malformed entry reads as the default.
    void SetDateTime(std::string_view key, DateTime value, bool saveImmediately = false, bool isSecured = false);
    [[nodiscard]] DateTime GetDateTime(std::string_view key, DateTime defaultValue = DefaultDateTime,
                                       bool isSecured = false) const;
    template <std::same_as<bool> B> [[nodiscard]] DateTime GetDateTime(std::string_view key, B isSecured) const {
        return GetDateTime(key, DefaultDateTime, isSecured);
    }

    void SetString(std::string_view key, std::string_view value, bool saveImmediately = false, bool isSecured = false);
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = DefaultString,
                                        bool isSecured = false) const;
    template <std::same_as<bool> B> [[nodiscard]] std::string GetString(std::string_view key, B isSecured) const {
        return GetString(key, DefaultString, isSecured);
    }

    /// Stores `value` as JSON text (T needs nlohmann to_json).
    template <class T>
    void SetObject(std::string_view key, const T& value, bool saveImmediately = false, bool isSecured = false) {
        SetString(key, nlohmann::json(value).dump(), saveImmediately, isSecured);
    }
    /// The JSON-stored value; `defaultValue` when the entry is empty, JSON null or does not deserialise.
    template <class T> [[nodiscard]] T GetObject(std::string_view key, T defaultValue, bool isSecured = false) const {
        const std::string text = GetString(key, "", isSecured);
        if (text.empty())
            return defaultValue;
        const auto json = readObjectText(text);
        if (!json || json->is_null())
            return defaultValue;
        try {
            return json->get<T>();
        } catch (const std::exception&) {
            return defaultValue;
        }
    }
    /// The JSON-stored value; nothing when the entry is empty, missing or does not deserialise.
    template <class T>
    [[nodiscard]] std::optional<T> GetEngineObject(std::string_view key, bool isSecured = false) const {
        const std::string text = GetString(key, "", isSecured);
        if (text.empty())
            return std::nullopt;
        const auto json = readObjectText(text);
        if (!json)
            return std::nullopt;
        try {
            return json->get<T>();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    [[nodiscard]] bool HasKey(std::string_view key, bool isSecured = false) const;
    void RemoveKey(std::string_view key, bool saveImmediately = false, bool isSecured = false);
    /// Saves the plain provider (which holds the secured entries too); false when that failed.
    bool Save();
    /// Removes every saved value.
    void DeleteAll();

private:
    /// The JSON of a stored object; nothing when it is no JSON or holds a number beyond a double.
    static std::optional<nlohmann::json> readObjectText(const std::string& text);
    void SaveIf(bool saveImmediately, bool isSecured);

    std::shared_ptr<IPrefsProvider> _prefsProvider;
    std::shared_ptr<IPrefsProvider> _securedPrefsProvider;
};

} // namespace game
