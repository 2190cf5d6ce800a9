#include "engine/json/json_reader.h"

#include <utility>

namespace engine::json {
namespace {

using Json = nlohmann::json;

/// Length of the JSON number at the start of `text` by the grammar -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?,
/// the token the parser will read there; 0 when none starts there.
std::size_t numberLength(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > from;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    if (i < text.size() && text[i] == '0')
        ++i;
    else if (!digits())
        return 0;
    if (i < text.size() && text[i] == '.') {
        const std::size_t dot = i++;
        if (!digits())
            return dot;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const std::size_t e = i++;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return e;
    }
    return i;
}

/// Whether the parser would find the number `token` (a whole token of the grammar) beyond a double's range.
bool overflows(std::string_view token) {
    // Without an exponent, a number of 308 characters is below 10^308 and fits; only the rest is asked about.
    if (token.size() <= 308 && token.find_first_of("eE") == std::string_view::npos)
        return false;
    return Json::parse(token, nullptr, false).is_discarded();
}

/// The text with every number beyond a double's range written as `null` (padded with blanks, so that byte
/// positions stay true), and for each such number its text and how many nulls stand before it in the text.
struct Blanked {
    std::string text; // empty when nothing was blanked: the original text is read as it is
    std::vector<std::pair<std::size_t, std::string>> numbers;
};

Blanked blankOversizedNumbers(std::string_view text) {
    Blanked blanked;
    std::size_t nulls = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] == '\\')
                    ++i;
                else if (text[i] == '"')
                    break;
            }
            ++i;
        } else if (c == 'n' && text.substr(i, 4) == "null") {
            ++nulls;
            i += 4;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t length = numberLength(text.substr(i));
            if (length == 0) {
                ++i;
                continue;
            }
            const std::string_view token = text.substr(i, length);
            // Every such token is at least five characters long ("2e308"), so "null" fits in its place.
            if (length >= 4 && overflows(token)) {
                if (blanked.text.empty())
                    blanked.text = std::string(text);
                blanked.numbers.emplace_back(nulls++, std::string(token));
                blanked.text.replace(i, length, "null" + std::string(length - 4, ' '));
            }
            i += length;
        } else {
            ++i;
        }
    }
    return blanked;
}

/// Builds the document as the library's own parser does, but knows the JSON pointer of the value it is reading,
/// so that a syntax error, and each null that stands for an oversized number, is placed.
class PointerTrackingBuilder {
public:
    PointerTrackingBuilder(ReadResult& result, const Blanked& blanked) : _result(result), _blanked(blanked) {}

    bool null() {
        if (_nextNumber < _blanked.numbers.size() && _blanked.numbers[_nextNumber].first == _nulls) {
            _result.oversized.push_back({pointer(), _blanked.numbers[_nextNumber].second});
            ++_nextNumber;
        }
        ++_nulls;
        return put(nullptr);
    }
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
    bool parse_error(std::size_t position, const std::string&, const Json::exception& error) {
        _result.error = SyntaxError{pointer().to_string(), position, error.what()};
        return false;
    }

private:
    struct Open {
        Json* container;
        std::optional<std::string> key; // the member being read, in an object
    };

    /// Where the next value goes: the root, the current object member, or the end of the current array.
    Json* slot() {
        if (_open.empty())
            return &_result.root;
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
    /// The pointer of the value being read.
    [[nodiscard]] Json::json_pointer pointer() const {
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
        return at;
    }

    ReadResult& _result;
    const Blanked& _blanked;
    std::vector<Open> _open;
    std::size_t _nulls = 0;
    std::size_t _nextNumber = 0;
};

bool contains(const Json::json_pointer& outer, const Json::json_pointer& inner) {
    const std::string o = outer.to_string();
    const std::string i = inner.to_string();
    return i.size() >= o.size() && i.compare(0, o.size(), o) == 0 && (i.size() == o.size() || i[o.size()] == '/');
}

} // namespace

ReadResult read(std::string_view text) {
    ReadResult result;
    const Blanked blanked = blankOversizedNumbers(text);
    const std::string_view parsed = blanked.numbers.empty() ? text : std::string_view(blanked.text);
    PointerTrackingBuilder builder(result, blanked);
    if (!Json::sax_parse(parsed.begin(), parsed.end(), &builder)) {
        result.root = nullptr;
        if (!result.error)
            result.error = SyntaxError{"", 0, "the text is not JSON"};
    }
    return result;
}

const OversizedNumber* oversizedAt(const std::vector<OversizedNumber>& numbers, const Json::json_pointer& pointer) {
    for (const OversizedNumber& number : numbers)
        if (number.pointer == pointer)
            return &number;
    return nullptr;
}

const OversizedNumber* oversizedWithin(const std::vector<OversizedNumber>& numbers, const Json::json_pointer& pointer) {
    for (const OversizedNumber& number : numbers)
        if (contains(pointer, number.pointer))
            return &number;
    return nullptr;
}

} // namespace engine::json
