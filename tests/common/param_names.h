#pragma once
// Readable names for parameterised test cases: each case is named after what its PrintTo writes, so a failing
// case reads the same in every build and can be rerun by name with --gtest_filter.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace test_names {

/// A test-name-safe form of `text`: letters and digits kept, a minus before a digit spelled "minus", a decimal
/// point spelled "p", every other run of characters one "_". "turn -170 to 8.6" gives "turn_minus170_to_8p6".
inline std::string Identifier(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool digitNext = i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else if (c == '-' && digitNext) {
            if (!out.empty() && out.back() != '_') out += '_';
            out += "minus";
        } else if (c == '.' && digitNext && !out.empty() && std::isdigit(static_cast<unsigned char>(out.back()))) {
            out += 'p';
        } else if (!out.empty() && out.back() != '_') {
            out += '_';
        }
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "case" : out;
}

/// Name generator for INSTANTIATE_TEST_SUITE_P: the case's PrintTo text as an identifier.
struct Printed {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return Identifier(::testing::PrintToString(info.param));
    }
};

} // namespace test_names
