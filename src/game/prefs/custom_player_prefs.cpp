/*
 * Keeps typed preferences in one of two providers, plain or secured, which isSecured selects on
 * each call. Ints, floats and strings are passed on directly; a bool becomes an int, while
 * doubles, 64-bit integers and dates become text that the matching getter turns back. Setters
 * write first and save only on request. A key has to be read with the type and the isSecured value
 * it was written with.
 */
#include "game/prefs/custom_player_prefs.h"

#include "engine/crypto/crypto.h"
#include "engine/json/json_reader.h"
#include "game/prefs/custom_player_prefs_adapter.h"
#include "game/prefs/number_text.h"
#include "game/prefs/secured_player_prefs_adapter.h"

#include <array>
#include <stdexcept>

namespace game {

// The first adapter copies store and the second moves it away. Members are initialised in the
// order of their declaration, so _prefsProvider has to be declared before _securedPrefsProvider.
CustomPlayerPrefs::CustomPlayerPrefs(std::shared_ptr<engine::storage::SettingsStore> store,
                                     std::string deviceIdentifier, std::shared_ptr<spdlog::logger> logger,
                                     RandomBytesSource randomBytes)
    : _prefsProvider(std::make_shared<CustomPlayerPrefsAdapter>(store)),
      _securedPrefsProvider(std::make_shared<SecuredPlayerPrefsAdapter>(std::move(store), std::move(deviceIdentifier),
                                                                        std::move(logger), std::move(randomBytes))) {}

CustomPlayerPrefs::CustomPlayerPrefs(std::shared_ptr<IPrefsProvider> prefsProvider,
                                     std::shared_ptr<IPrefsProvider> securedPrefsProvider)
    : _prefsProvider(std::move(prefsProvider)), _securedPrefsProvider(std::move(securedPrefsProvider)) {
    // Tests the members, since the parameters are already empty after the moves.
    if (!_prefsProvider || !_securedPrefsProvider)
        throw std::invalid_argument("CustomPlayerPrefs needs both providers");
}

IPrefsProvider& CustomPlayerPrefs::GetIPrefsProvider(bool isSecured) const {
    return isSecured ? *_securedPrefsProvider : *_prefsProvider;
}

// One syntax error or one oversized entry discards the whole text, so a caller does not get a
// partly read document.
std::optional<nlohmann::json> CustomPlayerPrefs::readObjectText(const std::string& text) {
    engine::json::ReadResult read = engine::json::read(text);
    if (read.error || !read.oversized.empty())
        return std::nullopt;
    return std::move(read.root);
}

// Setters pass on their own isSecured, so the provider that is saved is the one just written.
void CustomPlayerPrefs::SaveIf(bool saveImmediately, bool isSecured) {
    if (saveImmediately)
        GetIPrefsProvider(isSecured).Save();
}

void CustomPlayerPrefs::SetInt(std::string_view key, int value, bool saveImmediately, bool isSecured) {
    GetIPrefsProvider(isSecured).SetInt(key, value);
    SaveIf(saveImmediately, isSecured);
}

int CustomPlayerPrefs::GetInt(std::string_view key, int defaultValue, bool isSecured) const {
    return GetIPrefsProvider(isSecured).GetInt(key, defaultValue);
}

void CustomPlayerPrefs::SetBool(std::string_view key, bool value, bool saveImmediately, bool isSecured) {
    GetIPrefsProvider(isSecured).SetInt(key, value ? BoolTrueIntValue : BoolFalseIntValue);
    SaveIf(saveImmediately, isSecured);
}

// The default travels as an int too, so it comes back through the same comparison. A stored number
// other than BoolTrueIntValue reads as false, even when defaultValue is true.
bool CustomPlayerPrefs::GetBool(std::string_view key, bool defaultValue, bool isSecured) const {
    const int stored = GetIPrefsProvider(isSecured).GetInt(key, defaultValue ? BoolTrueIntValue : BoolFalseIntValue);
    return stored == BoolTrueIntValue;
}

void CustomPlayerPrefs::SetFloat(std::string_view key, float value, bool saveImmediately, bool isSecured) {
    GetIPrefsProvider(isSecured).SetFloat(key, value);
    SaveIf(saveImmediately, isSecured);
}

float CustomPlayerPrefs::GetFloat(std::string_view key, float defaultValue, bool isSecured) const {
    return GetIPrefsProvider(isSecured).GetFloat(key, defaultValue);
}

// Stored as text with 17 significant digits, which is enough to restore a double exactly; SetFloat
// would lose precision.
void CustomPlayerPrefs::SetDouble(std::string_view key, double value, bool saveImmediately, bool isSecured) {
    GetIPrefsProvider(isSecured).SetString(key, number_text::FormatDoubleG17(value));
    SaveIf(saveImmediately, isSecured);
}

// Empty text and text that is not a number both give defaultValue, so a damaged entry raises no
// error.
double CustomPlayerPrefs::GetDouble(std::string_view key, double defaultValue, bool isSecured) const {
    const std::string text = GetIPrefsProvider(isSecured).GetString(key, DefaultString);
    if (text.empty())
        return defaultValue;
    return number_text::ParseDouble(text).value_or(defaultValue);
}

namespace {

// Writes the lowest byte first whatever the machine's byte order: 258 becomes 2, 1 and six zeros,
// in base64 "AgEAAAAAAAA=". The cast to unsigned keeps the bit pattern of negative values, so -1
// gives eight bytes of 255.
std::string encodeLong(std::int64_t value) {
    std::array<std::uint8_t, 8> bytes{};
    const auto bits = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return engine::crypto::base64Encode(bytes);
}

} // namespace

void CustomPlayerPrefs::SetLong(std::string_view key, std::int64_t value, bool saveImmediately, bool isSecured) {
    GetIPrefsProvider(isSecured).SetString(key, encodeLong(value));
    SaveIf(saveImmediately, isSecured);
}

// The default is encoded as well, so for a missing key it takes the same decoding path and comes
// out unchanged.
std::int64_t CustomPlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue, bool isSecured) const {
    const std::string text = GetIPrefsProvider(isSecured).GetString(key, encodeLong(defaultValue));
    const auto bytes = engine::crypto::base64Decode(text);
    // Fewer than eight bytes would make the loop read past the end. Bytes after the eighth are
    // ignored.
    if (!bytes || bytes->size() < 8)
        return defaultValue;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>((*bytes)[i]) << (8 * i);
    return static_cast<std::int64_t>(bits);
}

// Dates are kept as the decimal text of ToBinary, not in SetLong's base64 form, so GetLong is no
// substitute for GetDateTime.
void CustomPlayerPrefs::SetDateTime(std::string_view key, DateTime value, bool saveImmediately, bool isSecured) {
    GetIPrefsProvider(isSecured).SetString(key, std::to_string(value.ToBinary()));
    SaveIf(saveImmediately, isSecured);
}

// Three cases give defaultValue: empty text, text that is no 64-bit integer, and an integer that
// FromBinary refuses.
DateTime CustomPlayerPrefs::GetDateTime(std::string_view key, DateTime defaultValue, bool isSecured) const {
    const std::string text = GetIPrefsProvider(isSecured).GetString(key, DefaultString);
    if (text.empty())
        return defaultValue;
    const auto binary = number_text::ParseInt64(text);
    if (!binary)
        return defaultValue;
    return DateTime::FromBinary(*binary).value_or(defaultValue);
}

void CustomPlayerPrefs::SetString(std::string_view key, std::string_view value, bool saveImmediately, bool isSecured) {
    GetIPrefsProvider(isSecured).SetString(key, value);
    SaveIf(saveImmediately, isSecured);
}

std::string CustomPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue, bool isSecured) const {
    return GetIPrefsProvider(isSecured).GetString(key, defaultValue);
}

bool CustomPlayerPrefs::HasKey(std::string_view key, bool isSecured) const {
    return GetIPrefsProvider(isSecured).HasKey(key);
}

void CustomPlayerPrefs::RemoveKey(std::string_view key, bool saveImmediately, bool isSecured) {
    GetIPrefsProvider(isSecured).RemoveKey(key);
    SaveIf(saveImmediately, isSecured);
}

// Calls the plain provider alone, as DeleteAll does. The first constructor gives both adapters the
// same store; with the second, what the two share depends on the caller.
bool CustomPlayerPrefs::Save() {
    return _prefsProvider->Save();
}

void CustomPlayerPrefs::DeleteAll() {
    _prefsProvider->DeleteAll();
}

} // namespace game
