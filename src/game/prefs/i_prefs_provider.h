#pragma once
// One way of keeping saved values: the plain provider passes them to the stored settings as they are, the
// secured one hashes keys and encrypts values.
#include <string>
#include <string_view>

namespace game {

/// A typed key-value store behind the settings facade (CustomPlayerPrefs).
class IPrefsProvider {
public:
    virtual ~IPrefsProvider() = default;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetDouble(std::string_view key, double value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    /// Each getter answers `defaultValue` when nothing usable is stored under `key`.
    [[nodiscard]] virtual int GetInt(std::string_view key, int defaultValue) = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    [[nodiscard]] virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    [[nodiscard]] virtual double GetDouble(std::string_view key, double defaultValue) = 0;
    [[nodiscard]] virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    /// Whether a value is stored under `key`.
    [[nodiscard]] virtual bool HasKey(std::string_view key) = 0;
    virtual void RemoveKey(std::string_view key) = 0;
    /// Writes everything to disk; false when that failed (the failure is logged).
    virtual bool Save() = 0;
    /// Hooks for stores that load or rename in bulk; the providers here have nothing to do.
    virtual void LoadAll() = 0;
    virtual void Rename() = 0;
    /// Removes every stored value.
    virtual void DeleteAll() = 0;
};

} // namespace game
