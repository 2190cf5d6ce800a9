/*
 * Decodes bytes to UTF-8 text in one forward pass: well-formed sequences are copied unchanged and
 * each malformed piece is replaced by a marker. The lead byte decides how many continuation bytes
 * must follow and how narrow the first one's range is.
 */
#include "game/core/ui_manager/download_handler_extension.h"

namespace game::DownloadHandlerExtension {

namespace {
constexpr const char* kReplacement = "\xEF\xBF\xBD"; // U+FFFD
} // namespace

std::string ToUTF8String(const std::vector<std::uint8_t>* data) {
    std::string text;
    if (!data)
        return text;
    const std::vector<std::uint8_t>& bytes = *data;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            text.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // Continuation bytes expected after the lead, and the range the first of them must lie in (no overlong
        // forms, no surrogates, nothing above U+10FFFF).
        int expected = 0;
        // Only the first continuation byte has a narrowed range. For E0 80 80 low is A0, so 80 is
        // refused and E0 alone becomes one marker; each 80 is then read as a lead and gives
        // another, three in all.
        std::uint8_t low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            expected = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            expected = 2;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            expected = 3;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            // Stray continuation bytes, C0, C1 and F5 upwards can never begin a character, so they
            // are replaced one by one.
            text += kReplacement;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        int taken = 0;
        // The byte that stops this loop is not consumed but read again as a lead. E2 82 41
        // therefore gives one marker followed by "A".
        while (taken < expected && end < bytes.size() && bytes[end] >= low && bytes[end] <= high) {
            low = 0x80;
            high = 0xBF;
            ++end;
            ++taken;
        }
        if (taken == expected)
            text.append(reinterpret_cast<const char*>(bytes.data() + i), end - i);
        else
            text += kReplacement;
        i = end;
    }
    return text;
}

} // namespace game::DownloadHandlerExtension
