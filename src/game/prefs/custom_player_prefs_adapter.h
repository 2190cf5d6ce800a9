#pragma once
// The plain settings provider: values go to the stored settings under their own keys.
#include "game/prefs/i_prefs_provider.h"

#include <memory>

namespace engine::storage {
class SettingsStore;
}

namespace game {

/// Passes ints, floats and strings straight to the stored settings; bools become int 1/0 (read back as
/// "not 0"); doubles are not kept (SetDouble does nothing, GetDouble answers 0).
class CustomPlayerPrefsAdapter final : public IPrefsProvider {
public:
    explicit CustomPlayerPrefsAdapter(std::shared_ptr<engine::storage::SettingsStore> store);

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
    [[nodiscard]] bool HasKey(std::string_view key) override;
    void RemoveKey(std::string_view key) override;
    bool Save() override;
    void LoadAll() override;
    void Rename() override;
    void DeleteAll() override;

private:
    std::shared_ptr<engine::storage::SettingsStore> _store;
};

} // namespace game
