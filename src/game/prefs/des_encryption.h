#pragma once
// DES-CBC encryption of saved text under a key derived from the device's identifier.
#include "engine/crypto/crypto.h"
#include "engine/crypto/des_cbc.h"
#include "game/prefs/i_encryption.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace spdlog {
class logger;
}

namespace game {

/// Source of random bytes for initialisation vectors; tests pass a fixed one.
using RandomBytesSource = std::function<engine::crypto::Bytes(std::size_t count)>;

/// Encrypts text as Base64 of an 8-byte random IV followed by the DES-CBC/PKCS#7 ciphertext of its UTF-8 bytes.
/// Each value's DES key is PBKDF2-HMAC-SHA1(device identifier, that value's IV, 1000 rounds), so nothing secret
/// is stored and an entry can only be read on the device that wrote it. Neither keys nor texts are ever logged.
class DesEncryption final : public IEncryption {
public:
    static constexpr unsigned Iterations = 1000;
    static constexpr std::size_t IvSize = engine::crypto::DesCbc::BlockSize;

    /// `randomBytes` defaults to OpenSSL's secure generator; `logger` to the default logger. The DES cipher
    /// (OpenSSL's legacy provider) is loaded on first use.
    explicit DesEncryption(std::string deviceIdentifier, std::shared_ptr<spdlog::logger> logger = {},
                           RandomBytesSource randomBytes = {});
    ~DesEncryption() override;
    DesEncryption(const DesEncryption&) = delete;
    DesEncryption& operator=(const DesEncryption&) = delete;

    /// Throws engine::crypto::CryptoError when DES is unavailable.
    [[nodiscard]] std::string Encrypt(std::string_view plainText) override;
    /// False for empty text; false with a logged line for anything that is not our own well-formed entry.
    bool TryDecrypt(std::string_view cipherText, std::string& plainText) override;

private:
    const engine::crypto::DesCbc& Cipher();
    engine::crypto::Bytes DeriveKey(std::span<const std::uint8_t> iv) const;

    std::string _deviceIdentifier;
    std::shared_ptr<spdlog::logger> _logger;
    RandomBytesSource _randomBytes;
    std::optional<engine::crypto::DesCbc> _cipher;
};

} // namespace game
