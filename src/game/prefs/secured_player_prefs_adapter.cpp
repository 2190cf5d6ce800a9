/*
 * Stores numbers and strings as encrypted text in a shared settings store, under a hash of the key
 * and the device identifier. Every setter but the bool one turns its value into text and goes
 * through SetString; the matching getters go through ReadDecrypted and parse the text back. These
 * types therefore share one entry per key, and the last write wins whatever its type. Bools bypass
 * both steps and sit under the plain key.
 */
#include "game/prefs/secured_player_prefs_adapter.h"

#include "engine/crypto/crypto.h"
#include "engine/storage/settings_store.h"
#include "game/prefs/number_text.h"

#include <stdexcept>

namespace game {

// The identifier is copied into _deviceIdentifier before it is moved into _desEncryption, which
// holds only while the members are declared in that order.
SecuredPlayerPrefsAdapter::SecuredPlayerPrefsAdapter(std::shared_ptr<engine::storage::SettingsStore> store,
                                                     std::string deviceIdentifier,
                                                     std::shared_ptr<spdlog::logger> logger,
                                                     RandomBytesSource randomBytes)
    : _store(std::move(store)), _deviceIdentifier(deviceIdentifier),
      _desEncryption(std::move(deviceIdentifier), std::move(logger), std::move(randomBytes)) {
    // The other methods use _store without a check, so a null store is refused here.
    if (!_store)
        throw std::invalid_argument("SecuredPlayerPrefsAdapter needs a settings store");
}

// The order of key and identifier, the upper case and the "-" separator are all part of the saved
// format. Changing one would leave existing entries under names that are no longer looked up.
std::string SecuredPlayerPrefsAdapter::SHA512Hash(std::string_view key) const {
    std::string input;
    input.reserve(key.size() + _deviceIdentifier.size());
    input.append(key).append(_deviceIdentifier);
    return engine::crypto::toHex(engine::crypto::sha512(input), true, "-");
}

std::optional<std::string> SecuredPlayerPrefsAdapter::ReadDecrypted(std::string_view key) {
    const std::string hashed = SHA512Hash(key);
    // Asked first so that a missing entry, which gives the default, stays distinct from an
    // unreadable one, which gives empty text.
    if (!_store->hasKey(hashed))
        return std::nullopt;
    std::string plain;
    if (!_desEncryption.TryDecrypt(_store->getString(hashed), plain))
        return std::string{}; // present but unreadable: empty text, which no number parses from
    return plain;
}

void SecuredPlayerPrefsAdapter::SetString(std::string_view key, std::string_view value) {
    _store->setString(SHA512Hash(key), _desEncryption.Encrypt(value));
}

void SecuredPlayerPrefsAdapter::SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

void SecuredPlayerPrefsAdapter::SetFloat(std::string_view key, float value) {
    // The shortest round-trip text restores the same float. Read through GetDouble, a stored 0.1f
    // gives 0.1, not the float's widened value.
    SetString(key, number_text::FormatFloat(value));
}

void SecuredPlayerPrefsAdapter::SetDouble(std::string_view key, double value) {
    SetString(key, number_text::FormatDouble(value));
}

void SecuredPlayerPrefsAdapter::SetBool(std::string_view key, bool value) {
    _store->setInt(key, value ? 1 : 0);
}

std::string SecuredPlayerPrefsAdapter::GetString(std::string_view key, std::string_view defaultValue) {
    auto plain = ReadDecrypted(key);
    return plain ? std::move(*plain) : std::string(defaultValue);
}

int SecuredPlayerPrefsAdapter::GetInt(std::string_view key, int defaultValue) {
    const auto plain = ReadDecrypted(key);
    // Two cases lead to the default: no entry, and text that is not wholly an int, such as "1.5"
    // left by SetFloat or the empty text of a failed decryption.
    return plain ? number_text::ParseInt(*plain).value_or(defaultValue) : defaultValue;
}

float SecuredPlayerPrefsAdapter::GetFloat(std::string_view key, float defaultValue) {
    const auto plain = ReadDecrypted(key);
    return plain ? number_text::ParseFloat(*plain).value_or(defaultValue) : defaultValue;
}

double SecuredPlayerPrefsAdapter::GetDouble(std::string_view key, double defaultValue) {
    const auto plain = ReadDecrypted(key);
    return plain ? number_text::ParseDouble(*plain).value_or(defaultValue) : defaultValue;
}

bool SecuredPlayerPrefsAdapter::GetBool(std::string_view key, bool defaultValue) {
    // The default travels as 1 or 0 like a stored bool, and any stored int other than 0 reads as
    // true.
    return _store->getInt(key, defaultValue ? 1 : 0) != 0;
}

bool SecuredPlayerPrefsAdapter::HasKey(std::string_view key) {
    return _store->hasKey(SHA512Hash(key));
}
void SecuredPlayerPrefsAdapter::RemoveKey(std::string_view key) {
    _store->deleteKey(SHA512Hash(key));
}
bool SecuredPlayerPrefsAdapter::Save() {
    return _store->save();
}
// Values are read from the store at each call and no copy is kept here, so there is nothing to
// load in bulk.
void SecuredPlayerPrefsAdapter::LoadAll() {}
void SecuredPlayerPrefsAdapter::Rename() {}
// Clears the whole store, including entries that other users of the shared store wrote.
void SecuredPlayerPrefsAdapter::DeleteAll() {
    _store->deleteAll();
}

} // namespace game
