#pragma once
// Turns saved text into text that cannot be read back elsewhere, and back again.
#include <string>
#include <string_view>

namespace game {

/// Reversible encryption of text values for the secured settings provider.
class IEncryption {
public:
    virtual ~IEncryption() = default;

    /// The encrypted form of `plainText`, itself plain text.
    [[nodiscard]] virtual std::string Encrypt(std::string_view plainText) = 0;
    /// Decrypts `cipherText` into `plainText`; false (and `plainText` empty) when it cannot be decrypted.
    virtual bool TryDecrypt(std::string_view cipherText, std::string& plainText) = 0;
};

} // namespace game
