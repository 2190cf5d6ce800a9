#pragma once
// Numbers as saved text: invariant culture (decimal point, no group separators), parsed leniently about
// surrounding blanks and a leading sign, strictly about everything else.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::number_text {

/// Shortest text that reads back as the same float ("0.1", "1e+20").
[[nodiscard]] std::string FormatFloat(float value);
/// Shortest text that reads back as the same double.
[[nodiscard]] std::string FormatDouble(double value);
/// Up to 17 significant digits, general notation ("0.10000000000000001").
[[nodiscard]] std::string FormatDoubleG17(double value);

/// A 32-bit int: optional blanks, optional sign, decimal digits, optional blanks.
[[nodiscard]] std::optional<std::int32_t> ParseInt(std::string_view text);
/// A 64-bit int in the same form.
[[nodiscard]] std::optional<std::int64_t> ParseInt64(std::string_view text);
/// A float: optional blanks and sign, digits with decimal point and exponent (or inf/nan), optional blanks.
[[nodiscard]] std::optional<float> ParseFloat(std::string_view text);
/// A double in the same form.
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);

} // namespace game::number_text
