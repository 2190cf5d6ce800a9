// Fuzzes the decryption of secured saved values: any stored text must decrypt or be refused without a crash, and
// any UTF-8 text must come back unchanged from its own encryption (other bytes are refused when read, by design).
#include "fuzz_support.h"

#include "game/prefs/des_encryption.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static game::DesEncryption des("fuzz-device", fuzz::quietLogger());
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string plain;
    (void)des.TryDecrypt(text, plain);
    bool utf8 = true;
    try {
        (void)nlohmann::json(text).dump(); // strict: throws on bytes that are not UTF-8
    } catch (const nlohmann::json::exception&) {
        utf8 = false;
    }
    if (utf8 && size <= 256) {
        std::string back;
        if (!des.TryDecrypt(des.Encrypt(text), back) || back != text) fuzz::broken("a value did not survive its own encryption");
    }
    return 0;
}
