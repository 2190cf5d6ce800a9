#pragma once
// Strict reading of configuration JSON: every value is read through a JsonNode that knows its file and JSON
// pointer, so any missing key, wrong type or out-of-range value fails with "file: /pointer: what is wrong".
#include "engine/json/json_reader.h"
#include "engine/math/vector.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A configuration file that cannot be used. what() is "file: /pointer: message".
class ConfigError : public std::runtime_error {
public:
    ConfigError(std::string file, std::string pointer, const std::string& message);
    /// The file's name as given to the reader ("levels.json").
    [[nodiscard]] const std::string& file() const { return _file; }
    /// JSON pointer of the offending value ("" for the whole document).
    [[nodiscard]] const std::string& pointer() const { return _pointer; }

private:
    std::string _file;
    std::string _pointer;
};

/// A parsed configuration document; keeps the JSON alive for the JsonNodes read from it.
struct JsonDocument {
    /// The file's name used in messages.
    std::string file;
    /// The parsed content.
    nlohmann::json root;
    /// Numbers of the text that no double can hold; each stands as null in `root`, and reading one fails there.
    std::vector<engine::json::OversizedNumber> oversized;
};

/// Whether the message of a syntax error may quote the text near the fault (not for files that hold secrets).
enum class ErrorText { Quoted, Withheld };

/// Reads and parses `directory / fileName`; a missing file or a syntax error is a ConfigError.
JsonDocument readJsonDocument(const std::filesystem::path& directory, const std::string& fileName);
/// Parses `text` as the content of `fileName`; a syntax error is a ConfigError with its pointer.
JsonDocument parseJsonDocument(std::string_view text, const std::string& fileName,
                               ErrorText errorText = ErrorText::Quoted);

/// A view of one value of a JsonDocument with its pointer. Cheap to copy; the document must outlive it.
class JsonNode {
public:
    JsonNode(const JsonDocument& document, const nlohmann::json& value, nlohmann::json::json_pointer pointer);
    /// The document's root.
    static JsonNode root(const JsonDocument& document);

    /// The member `key` of this object; fails when this is no object or the key is missing.
    [[nodiscard]] JsonNode at(std::string_view key) const;
    /// The member `key` if present (fails when this is no object).
    [[nodiscard]] std::optional<JsonNode> find(std::string_view key) const;
    /// The elements of this array; fails when this is no array or has fewer than `minSize` elements.
    [[nodiscard]] std::vector<JsonNode> items(std::size_t minSize = 0) const;
    /// Fails when this object has a member not in `allowed` (catches misspelt keys); "_comment" is always allowed.
    void allowOnly(std::initializer_list<std::string_view> allowed) const;

    [[nodiscard]] bool isString() const { return _value->is_string(); }
    [[nodiscard]] bool isObject() const { return _value->is_object(); }

    [[nodiscard]] std::string asString() const;
    /// A non-empty string.
    [[nodiscard]] std::string asName() const;
    [[nodiscard]] bool asBool() const;
    /// An integer in [min, max] (a number with a fraction is a wrong type).
    [[nodiscard]] std::int32_t asInt(std::int32_t min = std::numeric_limits<std::int32_t>::min(),
                                     std::int32_t max = std::numeric_limits<std::int32_t>::max()) const;
    /// A number in [min, max].
    [[nodiscard]] float asFloat(float min = std::numeric_limits<float>::lowest(),
                                float max = std::numeric_limits<float>::max()) const;
    /// A number in (min, max]: strictly above min.
    [[nodiscard]] float asFloatAbove(float min, float max = std::numeric_limits<float>::max()) const;
    /// [x, y, z] of numbers.
    [[nodiscard]] engine::Vector3 asVector3() const;

    /// Shorthands for optional members with a default.
    [[nodiscard]] bool boolOr(std::string_view key, bool fallback) const;
    [[nodiscard]] float floatOr(std::string_view key, float fallback, float min, float max) const;

    /// Throws a ConfigError for this value.
    [[noreturn]] void fail(const std::string& message) const;
    /// The JSON pointer of this value as text.
    [[nodiscard]] std::string pointer() const { return _pointer.to_string(); }
    /// The file's name.
    [[nodiscard]] const std::string& file() const { return _document->file; }
    /// The value as parsed; fails when a number in it is out of range.
    [[nodiscard]] const nlohmann::json& json() const;

private:
    [[nodiscard]] std::string typeName() const;

    const JsonDocument* _document;
    const nlohmann::json* _value;
    nlohmann::json::json_pointer _pointer;
};

} // namespace game
