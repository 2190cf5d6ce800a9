// Known-answer tests for the crypto wrappers, and their failure paths.
#include "engine/crypto/crypto.h"
#include "engine/crypto/des_cbc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace engine::crypto {
namespace {

// Reads two digits per byte, so "0123456789abcdef" gives eight bytes starting with 0x01. The loop
// needs a full pair, which means a last odd digit is dropped silently. A pair that does not start
// like a hex number makes std::stoi throw.
Bytes fromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Copies byte for byte, so zero bytes inside the data survive.
std::string text(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(Sha512Test, KnownAnswers) {
    EXPECT_EQ(toHex(sha512("abc")), "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                                    "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    EXPECT_EQ(toHex(sha512("")), "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
                                 "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
}

TEST(HexTest, CaseAndSeparator) {
    const Bytes bytes{0x0a, 0x1b, 0xff};
    EXPECT_EQ(toHex(bytes, true, "-"), "0A-1B-FF");
    EXPECT_EQ(toHex(bytes), "0a1bff");
    EXPECT_EQ(toHex(Bytes{}, true, "-"), "");
    // 64 digest bytes give 128 digits and 63 separators between them, 191 characters in all.
    EXPECT_EQ(toHex(sha512("abc"), true, "-").size(), 191u);
}

TEST(Base64Test, Rfc4648VectorsRoundTrip) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(std::string(plain));
        EXPECT_EQ(base64Encode(asBytes(plain)), encoded);
        const auto decoded = base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(text(*decoded), plain);
    }
    // Not text: it holds a zero byte and values above 0x7f. Its five bytes encode to "APv/PoA=",
    // which covers a symbol outside letters and digits as well as padding.
    const Bytes binary{0x00, 0xfb, 0xff, 0x3e, 0x80};
    EXPECT_EQ(base64Decode(base64Encode(binary)), binary);
}

TEST(Base64Test, RejectsMalformedText) {
    // Covers a length that is not a multiple of four, a foreign character, data after the padding,
    // padding in front, surrounding whitespace, too much padding and the '-' of the URL-safe
    // alphabet.
    for (std::string_view bad : {"Zg=", "Zm9v!A==", "Zg==Zg==", "=Zg=", " Zg==", "Zg==\n", "Z===", "Zm-v", "===="}) {
        SCOPED_TRACE(std::string(bad));
        EXPECT_FALSE(base64Decode(bad).has_value());
    }
}

TEST(RandomBytesTest, GivesRequestedLengthAndVaries) {
    EXPECT_TRUE(randomBytes(0).empty());
    const Bytes a = randomBytes(16);
    const Bytes b = randomBytes(16);
    EXPECT_EQ(a.size(), 16u);
    EXPECT_NE(a, b); // 2^-128 chance of a false failure
}

TEST(Pbkdf2Test, Rfc6070Vectors) {
    struct Case {
        std::string_view password, salt;
        unsigned iterations;
        std::string_view expected;
    };
    const Case cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Two hex digits stand for one byte, so the expected text also sets the key length. The
        // last case asks for 25 bytes, more than the 20 of one SHA-1 output, and so needs a second
        // derived block.
        const Bytes key = pbkdf2HmacSha1(asBytes(c.password), asBytes(c.salt), c.iterations, c.expected.size() / 2);
        EXPECT_EQ(toHex(key), c.expected);
    }
    // A short key is the prefix of the long one: an 8-byte DES key derives the same first bytes.
    EXPECT_EQ(toHex(pbkdf2HmacSha1(asBytes("password"), asBytes("salt"), 2, 8)), "ea4a2cc4f20793e6");
    // Zero iterations is an error of the caller and throws; no key comes back.
    EXPECT_THROW((void)pbkdf2HmacSha1(asBytes("p"), asBytes("s"), 0, 8), std::invalid_argument);
}

class DesCbcTest : public ::testing::Test {
protected:
    DesCbc des;
    // DES takes a key and an IV of eight bytes each, which is what these 16 digits decode to.
    const Bytes key = fromHex("0123456789abcdef");
    const Bytes iv = fromHex("1234567890abcdef");
};

TEST_F(DesCbcTest, Fips81CbcVectorWithPaddingBlock) {
    const std::string_view plain = "Now is the time for all "; // 24 bytes: a whole padding block follows
    const Bytes cipher = des.encrypt(key, iv, asBytes(plain));
    ASSERT_EQ(cipher.size(), 32u);
    // Only the first 24 bytes are compared with the known vector; the last eight are the encrypted
    // padding block.
    EXPECT_EQ(toHex(std::span(cipher).first(24)), "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
    const auto back = des.decrypt(key, iv, cipher);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(text(*back), plain);
}

TEST_F(DesCbcTest, PaddingGrowsToNextBlock) {
    for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u}) {
        SCOPED_TRACE(length);
        const std::string plain(length, 'x');
        const Bytes cipher = des.encrypt(key, iv, asBytes(plain));
        // Padding is added even when the text fills its blocks: length 7 gives 8 bytes, 8 gives 16
        // and 16 gives 24.
        EXPECT_EQ(cipher.size(), (length / 8 + 1) * 8);
        // A failed decryption turns into the single byte 1, which equals none of the plain texts.
        // Without it, failure could be mistaken for the empty text of length 0.
        EXPECT_EQ(des.decrypt(key, iv, cipher).value_or(Bytes{1}), Bytes(plain.begin(), plain.end()));
    }
}

TEST_F(DesCbcTest, RejectsDamagedCiphertextAndBadSizes) {
    const Bytes cipher = des.encrypt(key, iv, asBytes("Now is the time for all "));
    // Padding makes even an empty text one block long, so an empty ciphertext is refused, as is
    // one of 31 bytes that is not made of whole blocks.
    EXPECT_FALSE(des.decrypt(key, iv, Bytes{}).has_value());
    EXPECT_FALSE(des.decrypt(key, iv, std::span(cipher).first(31)).has_value());
    Bytes damaged = cipher;
    damaged[31] ^= 0x01; // the padding block no longer ends in a valid pad byte
    EXPECT_FALSE(des.decrypt(key, iv, damaged).has_value());
    // A key or IV of the wrong size throws, whereas bad ciphertext gives an empty optional: the
    // first is misuse, the second is a data problem.
    EXPECT_THROW((void)des.encrypt(Bytes(7), iv, asBytes("x")), std::invalid_argument);
    EXPECT_THROW((void)des.decrypt(key, Bytes(9), cipher), std::invalid_argument);
}

TEST(DesCbcProviderTest, MissingLegacyProviderNamesIt) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("no-ossl-modules-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    try {
        // The constructor looks for the provider in the given directory, so the failure comes here
        // and not at the first encrypt.
        DesCbc des(empty);
        ADD_FAILURE() << "expected the legacy provider to be missing";
    } catch (const CryptoError& e) {
        EXPECT_NE(std::string(e.what()).find("legacy provider"), std::string::npos) << e.what();
    }
    // Also reached when nothing was thrown, because ADD_FAILURE, unlike FAIL, does not return from
    // the test.
    std::filesystem::remove_all(empty);
}

} // namespace
} // namespace engine::crypto
