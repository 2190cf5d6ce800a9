#pragma once
// Small, allocation-light wrappers over OpenSSL's EVP layer: SHA-512, Base64, random bytes and PBKDF2.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

/// A byte buffer.
using Bytes = std::vector<std::uint8_t>;
/// A SHA-512 digest.
using Sha512Digest = std::array<std::uint8_t, 64>;

/// Thrown when the crypto library itself fails (a provider or algorithm is missing, the random source fails).
/// Messages never contain keys, passwords or plaintext.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Views the bytes of a string (no copy).
[[nodiscard]] std::span<const std::uint8_t> asBytes(std::string_view text) noexcept;

/// SHA-512 of `data`.
[[nodiscard]] Sha512Digest sha512(std::span<const std::uint8_t> data);
/// SHA-512 of the bytes of `text`.
[[nodiscard]] Sha512Digest sha512(std::string_view text);

/// Hex text of `data`: two digits per byte, upper or lower case, with `separator` between bytes
/// (toHex({0x0a, 0x1b}, true, "-") == "0A-1B").
[[nodiscard]] std::string toHex(std::span<const std::uint8_t> data, bool upperCase = false,
                                std::string_view separator = {});

/// Standard Base64 (RFC 4648 alphabet, with '=' padding).
[[nodiscard]] std::string base64Encode(std::span<const std::uint8_t> data);
/// Strict standard Base64 decoding: length a multiple of 4, only alphabet characters, padding only at the end,
/// no white space. Answers nothing for any other text.
[[nodiscard]] std::optional<Bytes> base64Decode(std::string_view text);

/// `count` bytes from OpenSSL's cryptographically secure generator (RAND_bytes); throws CryptoError on failure.
[[nodiscard]] Bytes randomBytes(std::size_t count);

/// PBKDF2 with HMAC-SHA1: `keyLength` bytes derived from `password` and `salt` in `iterations` rounds (>= 1).
[[nodiscard]] Bytes pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                                   unsigned iterations, std::size_t keyLength);

} // namespace engine::crypto
