#pragma once
// Reading JSON text so that every problem has a place: the JSON pointer of the value where the text stops being
// JSON, and of each number too large for a double (1e309), which costs only its own value.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

/// A number in the text beyond the range of a double (1e309, -1e400). It reads as null in the document; its place
/// and its text are kept so that whoever reads that value can say what stood there.
struct OversizedNumber {
    nlohmann::json::json_pointer pointer;
    std::string text;
};

/// Where and why a text is not JSON.
struct SyntaxError {
    /// JSON pointer of the value being read when the text stopped making sense ("" at the top).
    std::string pointer;
    /// Bytes read up to the fault (1 is the first byte).
    std::size_t byte = 0;
    /// The parser's own description; it may quote the text near the fault.
    std::string description;
};

/// A parsed text: the document and the numbers in it that no double can hold, or why it is no JSON at all.
struct ReadResult {
    /// The document (null when `error` is set); each oversized number stands in it as null.
    nlohmann::json root;
    /// In the order they stand in the text.
    std::vector<OversizedNumber> oversized;
    std::optional<SyntaxError> error;
};

/// Parses `text` as one JSON value. Nothing in the text makes it throw.
[[nodiscard]] ReadResult read(std::string_view text);

/// The number of `numbers` that stands at `pointer`, if there is one.
[[nodiscard]] const OversizedNumber* oversizedAt(const std::vector<OversizedNumber>& numbers,
                                                 const nlohmann::json::json_pointer& pointer);
/// The first number of `numbers` that stands at `pointer` or anywhere inside the value there.
[[nodiscard]] const OversizedNumber* oversizedWithin(const std::vector<OversizedNumber>& numbers,
                                                     const nlohmann::json::json_pointer& pointer);

} // namespace engine::json
