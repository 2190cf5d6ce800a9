/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which ignore the
 * locale, so saved text reads the same on every system. The public functions only choose the type
 * and the notation; parse and format do the work.
 */
#include "game/prefs/number_text.h"

#include <charconv>
#include <system_error>

namespace game::number_text {
namespace {

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
constexpr bool isBlank(char c) noexcept {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trim(std::string_view text) noexcept {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars takes a '-' but no '+'; a '+' is dropped here, and a sign followed by another sign is refused.
template <class T, class... Format> std::optional<T> parse(std::string_view text, Format... fmt) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its '+' and be read as -5.
        if (!text.empty() && (text.front() == '-' || text.front() == '+'))
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, fmt...);
    // Both tests are needed: "12px" parses as 12 but stops at the 'p', and "3000000000" is
    // consumed whole but overflows a 32-bit int.
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <class T, class... Format> std::string format(T value, Format... fmt) {
    // Ample room: 17 significant digits with sign, point and exponent, as in
    // "-1.7976931348623157e+308", take 24 characters.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, fmt...);
    return {buffer, result.ptr};
}

} // namespace

std::string FormatFloat(float value) {
    return format(value);
}
std::string FormatDouble(double value) {
    return format(value);
}
std::string FormatDoubleG17(double value) {
    return format(value, std::chars_format::general, 17);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    return parse<std::int32_t>(text);
}
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return parse<std::int64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return parse<float>(text, std::chars_format::general);
}
std::optional<double> ParseDouble(std::string_view text) {
    return parse<double>(text, std::chars_format::general);
}

} // namespace game::number_text
