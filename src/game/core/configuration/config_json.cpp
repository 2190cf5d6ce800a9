/*
 * Parses JSON text into a JsonDocument and hands out its values through JsonNode views, each
 * carrying the pointer built up on the way down from the root. A read either returns a checked
 * value or throws a ConfigError that names the file and the pointer. Numbers too large for a
 * double stand as null in the tree; the document's list of them is consulted when a read fails on
 * a null and when json() gives out raw values.
 */
#include "game/core/configuration/config_json.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace game {
namespace {

std::string describe(const std::string& file, const std::string& pointer, const std::string& message) {
    return file + ": " + (pointer.empty() ? std::string("(root)") : pointer) + ": " + message;
}

} // namespace

ConfigError::ConfigError(std::string file, std::string pointer, const std::string& message)
    : std::runtime_error(describe(file, pointer, message)), _file(std::move(file)), _pointer(std::move(pointer)) {}

JsonDocument parseJsonDocument(std::string_view text, const std::string& fileName, ErrorText errorText) {
    engine::json::ReadResult read = engine::json::read(text);
    if (read.error) {
        // With ErrorText::Withheld the message gives only the byte offset, so no text of the file
        // ends up in it.
        throw ConfigError(fileName, read.error->pointer,
                          errorText == ErrorText::Quoted
                              ? "not valid JSON: " + read.error->description
                              : "not valid JSON at byte " + std::to_string(read.error->byte));
    }
    return JsonDocument{fileName, std::move(read.root), std::move(read.oversized)};
}

JsonDocument readJsonDocument(const std::filesystem::path& directory, const std::string& fileName) {
    // Binary mode keeps line endings untranslated, so a byte offset in an error message matches
    // the file on disk.
    std::ifstream stream(directory / fileName, std::ios::binary);
    if (!stream) throw ConfigError(fileName, "", "cannot open " + (directory / fileName).string());
    std::ostringstream text;
    text << stream.rdbuf();
    return parseJsonDocument(text.str(), fileName);
}

JsonNode::JsonNode(const JsonDocument& document, const nlohmann::json& value, nlohmann::json::json_pointer pointer)
    : _document(&document), _value(&value), _pointer(std::move(pointer)) {}

JsonNode JsonNode::root(const JsonDocument& document) { return JsonNode(document, document.root, nlohmann::json::json_pointer()); }

std::string JsonNode::typeName() const { return _value->type_name(); }

// With 1e999 in the text, the tree holds null there and asFloat would complain of a found null;
// the lookup turns that into "number out of range: 1e999".
void JsonNode::fail(const std::string& message) const {
    // A number too large to read stands as null: whatever was expected of it, that is what is wrong.
    if (_value->is_null())
        if (const auto* number = engine::json::oversizedAt(_document->oversized, _pointer))
            throw ConfigError(_document->file, pointer(), "number out of range: " + number->text);
    throw ConfigError(_document->file, pointer(), message);
}

const nlohmann::json& JsonNode::json() const {
    // The whole subtree is searched, not just this value, because a caller of json() would
    // otherwise meet an unexplained null deeper down.
    if (const auto* number = engine::json::oversizedWithin(_document->oversized, _pointer))
        throw ConfigError(_document->file, number->pointer.to_string(), "number out of range: " + number->text);
    return *_value;
}

std::optional<JsonNode> JsonNode::find(std::string_view key) const {
    if (!_value->is_object()) fail("expected an object, found " + typeName());
    const auto it = _value->find(key);
    if (it == _value->end()) return std::nullopt;
    return JsonNode(*_document, *it, _pointer / std::string(key));
}

JsonNode JsonNode::at(std::string_view key) const {
    auto member = find(key);
    // fail never returns, so the dereference below is reached only with a member present.
    if (!member) fail("missing key \"" + std::string(key) + "\"");
    return *member;
}

std::vector<JsonNode> JsonNode::items(std::size_t minSize) const {
    if (!_value->is_array()) fail("expected an array, found " + typeName());
    if (_value->size() < minSize)
        fail("expected at least " + std::to_string(minSize) + " entries, found " + std::to_string(_value->size()));
    std::vector<JsonNode> result;
    result.reserve(_value->size());
    for (std::size_t i = 0; i < _value->size(); ++i) result.emplace_back(*_document, (*_value)[i], _pointer / i);
    return result;
}

void JsonNode::allowOnly(std::initializer_list<std::string_view> allowed) const {
    if (!_value->is_object()) fail("expected an object, found " + typeName());
    for (const auto& [key, value] : _value->items()) {
        bool known = key == "_comment"; // designers may leave a note on any object
        for (std::string_view name : allowed) known = known || name == key;
        // The fault is put at the stray member itself, not at the object around it.
        if (!known) JsonNode(*_document, value, _pointer / key).fail("unknown key \"" + key + "\"");
    }
}

std::string JsonNode::asString() const {
    if (!_value->is_string()) fail("expected a string, found " + typeName());
    return _value->get<std::string>();
}

std::string JsonNode::asName() const {
    std::string text = asString();
    if (text.empty()) fail("expected a non-empty string");
    return text;
}

bool JsonNode::asBool() const {
    if (!_value->is_boolean()) fail("expected true or false, found " + typeName());
    return _value->get<bool>();
}

std::int32_t JsonNode::asInt(std::int32_t min, std::int32_t max) const {
    // A number written as 5.0 is parsed as floating point and is refused here, although its value
    // is whole.
    if (!_value->is_number_integer()) fail("expected an integer, found " + typeName());
    // Unsigned and signed 64-bit values both fit a long double exactly enough for a range check.
    const auto value = _value->is_number_unsigned() ? static_cast<long double>(_value->get<std::uint64_t>())
                                                    : static_cast<long double>(_value->get<std::int64_t>());
    if (value < min || value > max)
        fail("value " + _value->dump() + " is out of range [" + std::to_string(min) + ", " + std::to_string(max) +
             "]");
    return static_cast<std::int32_t>(value);
}

float JsonNode::asFloat(float min, float max) const {
    if (!_value->is_number()) fail("expected a number, found " + typeName());
    const double value = _value->get<double>();
    // Compared as the float the game will use, so that 0.8 in a file meets a lower bound of 0.8f.
    const bool representable = std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
    // 1e39 is finite as a double but beyond any float, and converting it would be undefined; 0
    // stands in until the check below rejects it with its original text.
    const float single = representable ? static_cast<float>(value) : 0.0f;
    if (!representable || single < min || single > max) {
        std::ostringstream range;
        range << "value " << _value->dump() << " is out of range [" << min << ", " << max << "]";
        fail(range.str());
    }
    return single;
}

// The upper limit is checked first, the strict lower one on the narrowed float: with min 0, both 0
// and 1e-60 fail, since 1e-60 becomes 0 as a float.
float JsonNode::asFloatAbove(float min, float max) const {
    const float value = asFloat(std::numeric_limits<float>::lowest(), max);
    if (!(value > min)) {
        std::ostringstream range;
        range << "value " << _value->dump() << " must be above " << min;
        fail(range.str());
    }
    return value;
}

engine::Vector3 JsonNode::asVector3() const {
    // The size is checked before the entries are read, so the three indexes below exist; a wrong
    // entry then fails at its own pointer, such as "/1" for y.
    if (!_value->is_array() || _value->size() != 3) fail("expected [x, y, z], found " + _value->dump());
    const auto xyz = items();
    return {xyz[0].asFloat(), xyz[1].asFloat(), xyz[2].asFloat()};
}

bool JsonNode::boolOr(std::string_view key, bool fallback) const {
    // Only an absent key gives the fallback; a member that is present but null or of the wrong
    // type still fails.
    const auto member = find(key);
    return member ? member->asBool() : fallback;
}

float JsonNode::floatOr(std::string_view key, float fallback, float min, float max) const {
    const auto member = find(key);
    return member ? member->asFloat(min, max) : fallback;
}

} // namespace game
