// The JSON reader: numbers beyond a double cost only their own value and are placed by their pointer; a text that
// is no JSON is placed where it stops making sense.
#include "engine/json/json_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::json::read;
using Pointer = nlohmann::json::json_pointer;

// One valid text with all that the reader should report about it. The pairs in `oversized` follow
// the order of the text, because the test compares whole vectors.
struct OversizedCase {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> oversized; // pointer, text as written
    std::string kept;                                           // the document as read, dumped
};

// googletest picks this overload up when it prints a parameter. The cut at 60 characters keeps the
// cases with 300 and 400 digits from flooding the log.
void PrintTo(const OversizedCase& c, std::ostream* os) {
    *os << c.text.substr(0, 60);
}

class OversizedNumbers : public ::testing::TestWithParam<OversizedCase> {};

// An oversized number is not an error: it turns into null in the tree while its spelling survives
// in `oversized`. The assertion comes first so that a refused text ends the test; its streamed
// part is evaluated on failure alone, when `error` holds a value.
TEST_P(OversizedNumbers, ReadAsNullAndArePlacedWhileEverythingElseIsKept) {
    const auto result = read(GetParam().text);
    ASSERT_FALSE(result.error) << result.error->description;
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& number : result.oversized)
        found.emplace_back(number.pointer.to_string(), number.text);
    EXPECT_EQ(found, GetParam().oversized);
    // dump() without an indent writes no spaces, and nlohmann's default object sorts its keys, so
    // GoldAmount comes before Music although the text has them the other way round.
    EXPECT_EQ(result.root.dump(), GetParam().kept);
}

// 10^399 is far above the largest double, about 1.8e308, while the 10^299 of the next constant
// still fits.
const std::string k400Digits = "1" + std::string(399, '0');
const std::string k300Digits = "1" + std::string(299, '0');

// Pointers use JSON Pointer escaping, where ~ becomes ~0 and / becomes ~1, so member ~n under key
// a/b is /a~1b/~0n. Real nulls and digits inside strings stay out of the report. So does a number
// that is too small: 1e-400 simply becomes 0.0.
INSTANTIATE_TEST_SUITE_P(
    Texts, OversizedNumbers,
    ::testing::Values(OversizedCase{"OneMemberOfAnObject",
                                    R"({"Music": 1e309, "GoldAmount": 5})",
                                    {{"/Music", "1e309"}},
                                    R"({"GoldAmount":5,"Music":null})"},
                      OversizedCase{"NegativeAndNestedInArrays",
                                    "[1, -1e309, [2, 1E+400]]",
                                    {{"/1", "-1e309"}, {"/2/1", "1E+400"}},
                                    "[1,null,[2,null]]"},
                      OversizedCase{"AmongRealNulls",
                                    "[null, 1e309, null, 2.5e308]",
                                    {{"/1", "1e309"}, {"/3", "2.5e308"}},
                                    "[null,null,null,null]"},
                      OversizedCase{"UnderKeysThatNeedEscaping",
                                    R"({"a/b": {"~n": 9e999}})",
                                    {{"/a~1b/~0n", "9e999"}},
                                    R"({"a/b":{"~n":null}})"},
                      OversizedCase{"TheWholeText", " -1e309 ", {{"", "-1e309"}}, "null"},
                      OversizedCase{
                          "AnIntegerOfFourHundredDigits", "[" + k400Digits + "]", {{"/0", k400Digits}}, "[null]"},
                      OversizedCase{"InsideStringsNothingIsANumber",
                                    R"({"1e309 \" 1e309": "null 1e309 \\", "b": 1e308, "c": 1e-400})",
                                    {},
                                    R"({"1e309 \" 1e309":"null 1e309 \\","b":1e+308,"c":0.0})"},
                      OversizedCase{"AnIntegerOfThreeHundredDigitsFits", "[" + k300Digits + "]", {}, "[1e+299]"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenCase {
    const char* name;
    std::string text;
    std::string pointer;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.text;
}

class BrokenTexts : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTexts, AreRefusedWithThePlaceOfTheFault) {
    const auto result = read(GetParam().text);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->pointer, GetParam().pointer) << result.error->description;
    EXPECT_FALSE(result.error->description.empty());
    EXPECT_TRUE(result.root.is_null());
}

// A fault in an array is placed at the index of the element that would come next: after [1, 2 two
// elements are complete, so it is index 2. In [01e309] the 0 already counts as element 0 and the
// rest fails at /1; likewise 1e309 is complete before the .5 in [1e309.5].
INSTANTIATE_TEST_SUITE_P(Texts, BrokenTexts,
                         ::testing::Values(BrokenCase{"CutShortInAnArray", R"({"a": [1, 2)", "/a/2"},
                                           BrokenCase{"BadLiteralAfterAnOversizedNumber", R"({"a": 1e309, "b": tru})",
                                                      "/b"},
                                           BrokenCase{"FractionAfterAnOversizedExponent", "[1e309.5]", "/1"},
                                           BrokenCase{"LeadingZeroBeforeAnOversizedNumber", "[01e309]", "/1"},
                                           BrokenCase{"Empty", "", ""}, BrokenCase{"TwoValues", "1e309 2", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// `byte` counts from one: x sits at index 19, so 20 is expected. The oversized number ahead of it
// must not shift that count.
TEST(JsonReader, AFaultIsPlacedAtItsByteInTheTextAsWritten) {
    const std::string text = R"({"a": -1e400, "b": x})";
    const auto result = read(text);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->byte, text.find('x') + 1);
}

// oversizedAt wants the exact pointer, while oversizedWithin also accepts an ancestor of the
// number. Both return the address of an element in the vector passed in, so that vector has to
// outlive the result.
TEST(JsonReader, FindsTheOversizedNumberAtOrInsideAValue) {
    const auto result = read(R"({"ads": {"a": 1, "b": [0, 1e309]}, "adsx": 2})");
    ASSERT_EQ(result.oversized.size(), 1u);
    EXPECT_EQ(engine::json::oversizedAt(result.oversized, Pointer("/ads/b/1")), &result.oversized[0]);
    EXPECT_EQ(engine::json::oversizedAt(result.oversized, Pointer("/ads/b")), nullptr);
    EXPECT_EQ(engine::json::oversizedWithin(result.oversized, Pointer("/ads")), &result.oversized[0]);
    EXPECT_EQ(engine::json::oversizedWithin(result.oversized, Pointer("")), &result.oversized[0]);
    EXPECT_EQ(engine::json::oversizedWithin(result.oversized, Pointer("/ads/a")), nullptr);
    EXPECT_EQ(engine::json::oversizedWithin(result.oversized, Pointer("/adsx")), nullptr);
}

} // namespace
