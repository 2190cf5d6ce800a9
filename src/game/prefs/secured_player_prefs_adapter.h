#pragma once
// The secured settings provider: hashed keys, DES-encrypted values, bools kept plain.
#include "game/prefs/des_encryption.h"
#include "game/prefs/i_prefs_provider.h"

#include <memory>
#include <optional>
#include <string>

namespace engine::storage {
class SettingsStore;
}

namespace spdlog {
class logger;
}

namespace game {

/// Keeps every value but bools as DesEncryption text (a string entry) under SHA512Hash(key); bools are int 1/0
/// under the key as given. A value that cannot be decrypted (another device's, or tampered with) reads as the
/// empty text: GetString answers "", the number getters their default; the failure is logged once per read.
/// Nothing secret is logged.
class SecuredPlayerPrefsAdapter final : public IPrefsProvider {
public:
    /// `deviceIdentifier` is both part of every hashed key and the password of every value's key.
    SecuredPlayerPrefsAdapter(std::shared_ptr<engine::storage::SettingsStore> store, std::string deviceIdentifier,
                              std::shared_ptr<spdlog::logger> logger = {}, RandomBytesSource randomBytes = {});

    /// SHA-512 of the key's bytes followed by the device identifier, as 64 upper-case hex pairs joined by "-".
    [[nodiscard]] std::string SHA512Hash(std::string_view key) const;

    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetDouble(std::string_view key, double value) override;
    void SetBool(std::string_view key, bool value) override;
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue) override;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue) override;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue) override;
    [[nodiscard]] double GetDouble(std::string_view key, double defaultValue) override;
    [[nodiscard]] bool GetBool(std::string_view key, bool defaultValue) override;
    /// Whether a hashed entry exists (bools, stored unhashed, are not found).
    [[nodiscard]] bool HasKey(std::string_view key) override;
    void RemoveKey(std::string_view key) override;
    bool Save() override;
    void LoadAll() override;
    void Rename() override;
    /// Removes every stored value, secured or not.
    void DeleteAll() override;

private:
    /// Nothing when the hashed entry is missing; the empty text when it cannot be decrypted.
    std::optional<std::string> ReadDecrypted(std::string_view key);

    std::shared_ptr<engine::storage::SettingsStore> _store;
    std::string _deviceIdentifier;
    DesEncryption _desEncryption;
};

} // namespace game
