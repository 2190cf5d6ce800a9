/*
 * Hashes, encodes, derives keys and draws random bytes by passing the caller's buffers to OpenSSL
 * and returning newly built results. The functions share no state of their own; what links them is
 * OpenSSL's error queue, which lastOpenSslError() reads and empties while a CryptoError is being
 * built. Unusable arguments throw standard exceptions instead, and malformed Base64 text gives an
 * empty optional.
 */
#include "engine/crypto/crypto.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace engine::crypto {
namespace {

// The newest error on OpenSSL's queue as text (clears the queue); library errors carry no secrets.
std::string lastOpenSslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return "unknown error";
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    return buffer;
}

constexpr bool isBase64Char(char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

struct KdfDeleter {
    void operator()(EVP_KDF* k) const noexcept { EVP_KDF_free(k); }
};
struct KdfCtxDeleter {
    void operator()(EVP_KDF_CTX* c) const noexcept { EVP_KDF_CTX_free(c); }
};

} // namespace

// The span borrows the string's memory, so the text must outlive it; a span over a temporary
// std::string dangles once the full expression ends.
std::span<const std::uint8_t> asBytes(std::string_view text) noexcept {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Sha512Digest sha512(std::span<const std::uint8_t> data) {
    Sha512Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha512(), nullptr) != 1 ||
        length != digest.size())
        throw CryptoError("SHA-512 failed: " + lastOpenSslError());
    return digest;
}

Sha512Digest sha512(std::string_view text) {
    return sha512(asBytes(text));
}

std::string toHex(std::span<const std::uint8_t> data, bool upperCase, std::string_view separator) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    if (data.empty())
        return out;
    // Two digits per byte plus one separator per gap: 3 bytes with "-" need 3 * 2 + 2 * 1 = 8
    // characters. Empty input has to return earlier, because size() - 1 would wrap around.
    out.reserve(data.size() * 2 + (data.size() - 1) * separator.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0)
            out.append(separator);
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0x0f]);
    }
    return out;
}

std::string base64Encode(std::span<const std::uint8_t> data) {
    if (data.empty())
        return {};
    // Every 3 bytes become 4 characters, so this is the largest input whose output length still
    // fits the int that EVP_EncodeBlock returns.
    if (data.size() > static_cast<std::size_t>(INT_MAX / 4 * 3))
        throw std::length_error("base64Encode: input too large");
    // Rounds up to whole groups of three: 5 bytes give 4 * ((5 + 2) / 3) = 8 characters.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    if (text.empty())
        return Bytes{};
    if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    // The length is at least 4 here, so reading the second last character stays in range.
    std::size_t padding = 0;
    if (text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    // Only the counted padding is exempt, so '=' anywhere else is refused: "T===" has padding 2
    // and fails at index 1.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!isBase64Char(text[i]))
            return std::nullopt;
    }
    Bytes out(text.size() / 4 * 3);
    const int written =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0 || static_cast<std::size_t>(written) != out.size())
        return std::nullopt;
    // EVP_DecodeBlock decodes padding as zero bytes and counts them: "TQ==" yields 3 bytes, and
    // dropping 2 leaves the single byte 'M'.
    out.resize(out.size() - padding);
    return out;
}

Bytes randomBytes(std::size_t count) {
    Bytes out(count);
    if (count > static_cast<std::size_t>(INT_MAX))
        throw std::length_error("randomBytes: count too large");
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw CryptoError("random generator failed: " + lastOpenSslError());
    return out;
}

Bytes pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, unsigned iterations,
                     std::size_t keyLength) {
    if (iterations == 0)
        throw std::invalid_argument("pbkdf2HmacSha1: iterations must be at least 1");
    std::unique_ptr<EVP_KDF, KdfDeleter> kdf(EVP_KDF_fetch(nullptr, OSSL_KDF_NAME_PBKDF2, nullptr));
    if (!kdf)
        throw CryptoError("PBKDF2 is not available: " + lastOpenSslError());
    std::unique_ptr<EVP_KDF_CTX, KdfCtxDeleter> ctx(EVP_KDF_CTX_new(kdf.get()));
    if (!ctx)
        throw CryptoError("PBKDF2 context failed: " + lastOpenSslError());

    // The parameter array stores addresses, not copies, so digest, pkcs5 and iterations must stay
    // alive until EVP_KDF_derive() returns. The digest is a writable array because OpenSSL takes a
    // char*, and the length 0 passed with it makes OpenSSL measure the string.
    char digest[] = "SHA1";
    int pkcs5 = 1; // plain PKCS#5 rules: short salts and keys are allowed
    // OpenSSL takes non-const pointers but only reads these buffers.
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, const_cast<std::uint8_t*>(password.data()),
                                          password.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<std::uint8_t*>(salt.data()), salt.size()),
        OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iterations),
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5),
        OSSL_PARAM_construct_end(),
    };
    Bytes key(keyLength);
    if (EVP_KDF_derive(ctx.get(), key.data(), key.size(), params) != 1)
        throw CryptoError("PBKDF2 failed: " + lastOpenSslError());
    return key;
}

} // namespace engine::crypto
