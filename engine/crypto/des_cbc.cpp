/*
 * Encrypts and decrypts whole buffers with a DES-CBC cipher that the constructor fetches once from
 * a private OpenSSL library context. State owns that context, its two providers and the cipher,
 * and each call borrows the cipher for a short-lived EVP_CIPHER_CTX, so no chaining state carries
 * over between calls. Wrong key or IV sizes and set-up failures throw, while ciphertext that
 * cannot be decrypted gives an empty optional.
 */
#include "engine/crypto/des_cbc.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace engine::crypto {
namespace {

// Takes one error from OpenSSL's queue as text and discards the rest, so that a later failure
// cannot report a leftover from this one.
std::string lastOpenSslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return "unknown error";
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    return buffer;
}

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const noexcept { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// Must run before the EVP init calls: they receive bare pointers without lengths and would read
// past the end of a shorter key or IV.
void checkSizes(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    if (key.size() != DesCbc::KeySize)
        throw std::invalid_argument("DES key must be 8 bytes");
    if (iv.size() != DesCbc::BlockSize)
        throw std::invalid_argument("DES initialisation vector must be 8 bytes");
}

} // namespace

struct DesCbc::State {
    OSSL_LIB_CTX* library = nullptr;
    OSSL_PROVIDER* defaultProvider = nullptr;
    OSSL_PROVIDER* legacyProvider = nullptr;
    EVP_CIPHER* cipher = nullptr;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // Releases in reverse order of creation, since the cipher and providers belong to the library
    // context. This also runs when the DesCbc constructor throws half-way, so any of the pointers
    // may still be null.
    ~State() {
        EVP_CIPHER_free(cipher);
        if (legacyProvider)
            OSSL_PROVIDER_unload(legacyProvider);
        if (defaultProvider)
            OSSL_PROVIDER_unload(defaultProvider);
        OSSL_LIB_CTX_free(library);
    }
};

DesCbc::DesCbc(const std::optional<std::filesystem::path>& moduleDirectory) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.library = OSSL_LIB_CTX_new();
    if (!s.library)
        throw CryptoError("could not create an OpenSSL library context: " + lastOpenSslError());
    // The folder has to be set before the legacy provider is loaded, because that load is what
    // searches for the module.
    if (moduleDirectory && OSSL_PROVIDER_set_default_search_path(s.library, moduleDirectory->string().c_str()) != 1)
        throw CryptoError("could not set the OpenSSL provider folder: " + lastOpenSslError());
    // Loading any provider explicitly turns off OpenSSL's automatic fallback to the default one,
    // so it is loaded by name as well.
    s.defaultProvider = OSSL_PROVIDER_load(s.library, "default");
    if (!s.defaultProvider)
        throw CryptoError("could not load OpenSSL's default provider: " + lastOpenSslError());
    s.legacyProvider = OSSL_PROVIDER_load(s.library, "legacy");
    if (!s.legacyProvider)
        throw CryptoError("DES-CBC needs OpenSSL's legacy provider (legacy.so in the ossl-modules folder), which "
                          "could not be loaded: " +
                          lastOpenSslError());
    s.cipher = EVP_CIPHER_fetch(s.library, "DES-CBC", nullptr);
    if (!s.cipher)
        throw CryptoError("DES-CBC is not available from OpenSSL's legacy provider: " + lastOpenSslError());
}

// These are defined here because destroying state_ needs the complete State type. A moved-from
// object has no State, which encrypt() and decrypt() dereference, so it may only be destroyed or
// assigned to.
DesCbc::~DesCbc() = default;
DesCbc::DesCbc(DesCbc&&) noexcept = default;
DesCbc& DesCbc::operator=(DesCbc&&) noexcept = default;

Bytes DesCbc::encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                      std::span<const std::uint8_t> plaintext) const {
    checkSizes(key, iv);
    if (plaintext.size() > static_cast<std::size_t>(INT_MAX - BlockSize))
        throw std::length_error("DES plaintext too large");
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex2(ctx.get(), state_->cipher, key.data(), iv.data(), nullptr) != 1)
        throw CryptoError("DES-CBC encryption set-up failed: " + lastOpenSslError());
    // Padding adds 1 to 8 bytes, so one extra block is enough: 5 bytes become 8, and 16 become 24
    // because a full block is padded too. The resize below trims the rest.
    Bytes out(plaintext.size() + BlockSize);
    int written = 0;
    int last = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &written, plaintext.data(), static_cast<int>(plaintext.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw CryptoError("DES-CBC encryption failed: " + lastOpenSslError());
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::optional<Bytes> DesCbc::decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                     std::span<const std::uint8_t> ciphertext) const {
    checkSizes(key, iv);
    if (ciphertext.empty() || ciphertext.size() % BlockSize != 0 ||
        ciphertext.size() > static_cast<std::size_t>(INT_MAX - BlockSize))
        return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex2(ctx.get(), state_->cipher, key.data(), iv.data(), nullptr) != 1)
        throw CryptoError("DES-CBC decryption set-up failed: " + lastOpenSslError());
    // The update call holds back the last block until the final call has checked its padding. For
    // 11 bytes of plaintext in 16 of ciphertext, written is 8 and last is 3.
    Bytes out(ciphertext.size() + BlockSize);
    int written = 0;
    int last = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &written, ciphertext.data(), static_cast<int>(ciphertext.size())) !=
        1) {
        // The failure is reported through the empty optional, so its queue entry is removed before
        // it can surface in the message of a later, unrelated error.
        ERR_clear_error();
        return std::nullopt;
    }
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        ERR_clear_error(); // bad padding: wrong key or damaged data
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

} // namespace engine::crypto
