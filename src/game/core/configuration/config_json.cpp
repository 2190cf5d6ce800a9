#include "game/core/configuration/config_json.h"

#include <cmath>
#include <optional>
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

namespace {

using Json = nlohmann::json;

/// Builds the document as the library's own parser does, but knows the JSON pointer of the value it is reading,
/// so that a syntax error or a number no double can hold (1e309) is reported where it is.
class PointerTrackingBuilder {
public:
    explicit PointerTrackingBuilder(Json& root) : _root(root) {}

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(Json::number_integer_t value) { return put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return put(value); }
    bool string(std::string& value) { return put(std::move(value)); }
    bool binary(Json::binary_t& value) {
        *slot() = Json::binary(std::move(value));
        return true;
    }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool key(std::string& name) {
        _open.back().key = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const Json::exception& error) {
        _errorPointer = pointer();
        _error = dynamic_cast<const Json::out_of_range*>(&error) ? std::string("number out of range: ") + error.what()
                                                                 : std::string("not valid JSON: ") + error.what();
        return false;
    }

    [[nodiscard]] const std::string& error() const { return _error; }
    [[nodiscard]] const std::string& errorPointer() const { return _errorPointer; }

private:
    struct Open {
        Json* container;
        std::optional<std::string> key; // the member being read, in an object
    };

    /// Where the next value goes: the root, the current object member, or the end of the current array.
    Json* slot() {
        if (_open.empty()) return &_root;
        Open& top = _open.back();
        if (top.container->is_array()) {
            top.container->push_back(nullptr);
            return &top.container->back();
        }
        return &(*top.container)[top.key.value_or(std::string())];
    }
    template <class T> bool put(T&& value) {
        *slot() = Json(std::forward<T>(value));
        return true;
    }
    bool open(Json empty) {
        Json* target = slot();
        *target = std::move(empty);
        _open.push_back({target, std::nullopt});
        return true;
    }
    bool close() {
        _open.pop_back();
        return true;
    }
    [[nodiscard]] std::string pointer() const {
        Json::json_pointer at;
        for (std::size_t i = 0; i < _open.size(); ++i) {
            const Open& open = _open[i];
            // An array's element being read is its last one while that element is itself open, else the next.
            if (open.container->is_array())
                at /= open.container->size() - (i + 1 < _open.size() ? 1 : 0);
            else if (open.key)
                at /= *open.key;
            else
                break;
        }
        return at.to_string();
    }

    Json& _root;
    std::vector<Open> _open;
    std::string _error;
    std::string _errorPointer;
};

} // namespace

JsonDocument parseJsonDocument(std::string_view text, const std::string& fileName) {
    JsonDocument document{fileName, {}};
    PointerTrackingBuilder builder(document.root);
    if (!Json::sax_parse(text.begin(), text.end(), &builder))
        throw ConfigError(fileName, builder.errorPointer(), builder.error());
    return document;
}

JsonDocument readJsonDocument(const std::filesystem::path& directory, const std::string& fileName) {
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

void JsonNode::fail(const std::string& message) const { throw ConfigError(_document->file, pointer(), message); }

std::optional<JsonNode> JsonNode::find(std::string_view key) const {
    if (!_value->is_object()) fail("expected an object, found " + typeName());
    const auto it = _value->find(key);
    if (it == _value->end()) return std::nullopt;
    return JsonNode(*_document, *it, _pointer / std::string(key));
}

JsonNode JsonNode::at(std::string_view key) const {
    auto member = find(key);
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
    const float single = representable ? static_cast<float>(value) : 0.0f;
    if (!representable || single < min || single > max) {
        std::ostringstream range;
        range << "value " << _value->dump() << " is out of range [" << min << ", " << max << "]";
        fail(range.str());
    }
    return single;
}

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
    if (!_value->is_array() || _value->size() != 3) fail("expected [x, y, z], found " + _value->dump());
    const auto xyz = items();
    return {xyz[0].asFloat(), xyz[1].asFloat(), xyz[2].asFloat()};
}

bool JsonNode::boolOr(std::string_view key, bool fallback) const {
    const auto member = find(key);
    return member ? member->asBool() : fallback;
}

float JsonNode::floatOr(std::string_view key, float fallback, float min, float max) const {
    const auto member = find(key);
    return member ? member->asFloat(min, max) : fallback;
}

} // namespace game
