#include "game/prefs/custom_player_prefs_adapter.h"

#include "engine/storage/settings_store.h"

#include <stdexcept>

namespace game {

CustomPlayerPrefsAdapter::CustomPlayerPrefsAdapter(std::shared_ptr<engine::storage::SettingsStore> store)
    : _store(std::move(store)) {
    if (!_store)
        throw std::invalid_argument("CustomPlayerPrefsAdapter needs a settings store");
}

void CustomPlayerPrefsAdapter::SetInt(std::string_view key, int value) {
    _store->setInt(key, value);
}
void CustomPlayerPrefsAdapter::SetString(std::string_view key, std::string_view value) {
    _store->setString(key, value);
}
void CustomPlayerPrefsAdapter::SetFloat(std::string_view key, float value) {
    _store->setFloat(key, value);
}
void CustomPlayerPrefsAdapter::SetDouble(std::string_view, double) {}
void CustomPlayerPrefsAdapter::SetBool(std::string_view key, bool value) {
    _store->setInt(key, value ? 1 : 0);
}

int CustomPlayerPrefsAdapter::GetInt(std::string_view key, int defaultValue) {
    return _store->getInt(key, defaultValue);
}
std::string CustomPlayerPrefsAdapter::GetString(std::string_view key, std::string_view defaultValue) {
    return _store->getString(key, defaultValue);
}
float CustomPlayerPrefsAdapter::GetFloat(std::string_view key, float defaultValue) {
    return _store->getFloat(key, defaultValue);
}
double CustomPlayerPrefsAdapter::GetDouble(std::string_view, double) {
    return 0.0;
}
bool CustomPlayerPrefsAdapter::GetBool(std::string_view key, bool defaultValue) {
    return _store->getInt(key, defaultValue ? 1 : 0) != 0;
}

bool CustomPlayerPrefsAdapter::HasKey(std::string_view key) {
    return _store->hasKey(key);
}
void CustomPlayerPrefsAdapter::RemoveKey(std::string_view key) {
    _store->deleteKey(key);
}
bool CustomPlayerPrefsAdapter::Save() {
    return _store->save();
}
void CustomPlayerPrefsAdapter::LoadAll() {}
void CustomPlayerPrefsAdapter::Rename() {}
void CustomPlayerPrefsAdapter::DeleteAll() {
    _store->deleteAll();
}

} // namespace game
