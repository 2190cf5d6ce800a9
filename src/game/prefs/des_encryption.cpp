#include "game/prefs/des_encryption.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

namespace game {
namespace {

namespace crypto = engine::crypto;

// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isUtf8(std::span<const std::uint8_t> bytes) noexcept {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t b = bytes[i];
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07u;
        } else {
            return false;
        }
        if (bytes.size() - i <= extra)
            return false; // cut short
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (bytes[i + k] & 0x3Fu);
        }
        const bool overlongOrSurrogate = extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF));
        const bool outOfRange = extra == 3 && (cp < 0x10000 || cp > 0x10FFFF);
        if (overlongOrSurrogate || outOfRange)
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

DesEncryption::DesEncryption(std::string deviceIdentifier, std::shared_ptr<spdlog::logger> logger,
                             RandomBytesSource randomBytes)
    : _deviceIdentifier(std::move(deviceIdentifier)), _logger(logger ? std::move(logger) : spdlog::default_logger()),
      _randomBytes(randomBytes ? std::move(randomBytes) : RandomBytesSource(&crypto::randomBytes)) {}

DesEncryption::~DesEncryption() = default;

const crypto::DesCbc& DesEncryption::Cipher() {
    if (!_cipher)
        _cipher.emplace();
    return *_cipher;
}

crypto::Bytes DesEncryption::DeriveKey(std::span<const std::uint8_t> iv) const {
    return crypto::pbkdf2HmacSha1(crypto::asBytes(_deviceIdentifier), iv, Iterations, crypto::DesCbc::KeySize);
}

std::string DesEncryption::Encrypt(std::string_view plainText) {
    const crypto::DesCbc& cipher = Cipher();
    crypto::Bytes buffer = _randomBytes(IvSize);
    if (buffer.size() != IvSize)
        throw crypto::CryptoError("the random source gave a wrong-sized initialisation vector");
    const crypto::Bytes key = DeriveKey(buffer);
    const crypto::Bytes encrypted = cipher.encrypt(key, buffer, crypto::asBytes(plainText));
    buffer.insert(buffer.end(), encrypted.begin(), encrypted.end());
    return crypto::base64Encode(buffer);
}

bool DesEncryption::TryDecrypt(std::string_view cipherText, std::string& plainText) {
    plainText.clear();
    if (cipherText.empty())
        return false;
    const char* failure = nullptr;
    try {
        const auto bytes = crypto::base64Decode(cipherText);
        if (!bytes) {
            failure = "not Base64 text";
        } else if (bytes->size() < IvSize + crypto::DesCbc::BlockSize ||
                   (bytes->size() - IvSize) % crypto::DesCbc::BlockSize != 0) {
            failure = "wrong length";
        } else {
            const std::span<const std::uint8_t> all(*bytes);
            const auto iv = all.first(IvSize);
            const auto plain = Cipher().decrypt(DeriveKey(iv), iv, all.subspan(IvSize));
            if (!plain)
                failure = "bad padding (another device's entry or damaged data)";
            else if (!isUtf8(*plain))
                failure = "not UTF-8 text (another device's entry or damaged data)";
            else
                plainText.assign(plain->begin(), plain->end());
        }
    } catch (const std::exception& e) {
        _logger->warn("[SecuredPrefs] could not decrypt a stored value: {}", e.what());
        return false;
    }
    if (failure) {
        _logger->warn("[SecuredPrefs] could not decrypt a stored value: {}", failure);
        return false;
    }
    return true;
}

} // namespace game
