#pragma once
// Single DES in CBC mode with PKCS#7 padding, for reading and writing data in formats that require it.
#include "engine/crypto/crypto.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

namespace engine::crypto {

/// DES-CBC/PKCS#7 through its own OpenSSL library context, into which the default and legacy providers are
/// loaded explicitly (DES lives in the legacy provider). Construction throws CryptoError naming the legacy
/// provider when it cannot be loaded. Not copyable; cheap to use once built.
class DesCbc {
public:
    /// Key and block size of DES, in bytes.
    static constexpr std::size_t KeySize = 8;
    static constexpr std::size_t BlockSize = 8;

    /// Loads the providers from OpenSSL's usual module folder, or from `moduleDirectory` when given.
    explicit DesCbc(const std::optional<std::filesystem::path>& moduleDirectory = std::nullopt);
    ~DesCbc();
    DesCbc(const DesCbc&) = delete;
    DesCbc& operator=(const DesCbc&) = delete;
    DesCbc(DesCbc&&) noexcept;
    DesCbc& operator=(DesCbc&&) noexcept;

    /// Encrypts `plaintext`; the result is the next multiple of 8 bytes above its length. Throws
    /// std::invalid_argument for a key or IV that is not 8 bytes, CryptoError when the cipher fails.
    [[nodiscard]] Bytes encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                std::span<const std::uint8_t> plaintext) const;
    /// Decrypts and strips the padding; answers nothing for a length that is not a positive multiple of 8 or
    /// for bad padding (a wrong key or damaged data). Throws std::invalid_argument for a bad key or IV size.
    [[nodiscard]] std::optional<Bytes> decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                               std::span<const std::uint8_t> ciphertext) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine::crypto
