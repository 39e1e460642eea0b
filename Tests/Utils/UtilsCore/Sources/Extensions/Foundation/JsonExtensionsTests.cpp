/*
 * Checks the path from values to JSON bytes and back, and the short descriptions of JSON values
 * used in reports. Types take part by offering encodeJSON and a static decodeJSON. The plain
 * functions throw JsonEncodingError or JsonDecodingError, and the IfPossible forms turn the same
 * failures into an empty result. Errors raised by the JSON library itself are expected to arrive
 * as those two types as well.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include "Utils/UtilsCore/Sources/JsonObjectDecoder.hpp"
#include "Utils/UtilsCore/Sources/JsonObjectEncoder.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace pellwyn {
namespace {

// A sample type coded with the strict helpers; the defaulted equality lets round trips be compared
// as a whole.
struct Reading {
    double level = 0;
    std::vector<std::string> tags;

    bool operator==(const Reading&) const = default;

    Json encodeJSON() const { return JsonObjectEncoder().encode("level", level).encode("tags", tags).json(); }
    static Reading decodeJSON(const Json& json) {
        const JsonObjectDecoder object(json);
        return {object.decode<double>("level"), object.decode<std::vector<std::string>>("tags")};
    }
};

// A coder written without the strict helpers, letting the library's own errors through.
struct Careless {
    int value = 0;

    Json encodeJSON() const { return Json::object({{"value", value}}); }
    // A missing "value" makes at throw, and a value of the wrong type makes get throw; both are
    // the library's errors.
    static Careless decodeJSON(const Json& json) { return {json.at("value").get<int>()}; }
};

platform::Bytes bytes(std::string_view text) {
    return platform::Bytes(text.begin(), text.end());
}

TEST(JsonExtensionsTests, EncodingAndDecodingRoundTrip) {
    const Reading reading{0.25, {"a", "ü"}};
    const auto data = toJSONData(reading);
    // The output has no spaces and keeps "ü" as plain UTF-8 instead of an escape.
    EXPECT_EQ(std::string(data.begin(), data.end()), R"({"level":0.25,"tags":["a","ü"]})");
    EXPECT_EQ(fromJSONData<Reading>(data), reading);
    EXPECT_EQ(fromJSONDataIfPossible<Reading>(data), reading);
    EXPECT_EQ(toJSONDataIfPossible(reading), data);
}

TEST(JsonExtensionsTests, IfPossibleFormsAnswerNothingWherePlainFormsFail) {
    // The library throws an out-of-range error, not a parse error, for a number past the double range.
    const std::string invalid[] = {"null",
                                   "",
                                   "{",
                                   R"({"level":1,"tags":[]} trailing)",
                                   R"({"level":"1","tags":[]})",
                                   R"({"level":1})",
                                   "[1]",
                                   R"({"level":1e999,"tags":[]})",
                                   std::string(R"({"level":1,"tags":[]})") + '\0' + "trailing",
                                   R"({"level":1,"tags":[],"x":)" + std::string(200, '[') +
                                       std::string(200, ']') + "}"};
    // The rows cover broken syntax, wrong types, a missing member and text after the end,
    // including text hidden behind a zero byte. The last row is well formed but nests 200 arrays
    // in a member Reading never asks for, and it still has to fail.
    for (const std::string& text : invalid) {
        EXPECT_EQ(fromJSONDataIfPossible<Reading>(bytes(text)), std::nullopt) << text;
        EXPECT_THROW(fromJSONData<Reading>(bytes(text)), JsonDecodingError) << text;
    }
}

TEST(JsonExtensionsTests, NullGivesNothingEvenForAnOptionalType) {
    // null counts as no value here, not as a successfully decoded empty optional.
    EXPECT_EQ(fromJSONDataIfPossible<std::optional<int>>(std::string_view("null")), std::nullopt);
}

TEST(JsonExtensionsTests, ValuesJsonCannotHoldFailToEncode) {
    // JSON has no notation for infinity or NaN, and the bytes FF FE used below are not valid UTF-8
    // text.
    const Reading infinite{std::numeric_limits<double>::infinity(), {}};
    EXPECT_THROW(toJSONData(infinite), JsonEncodingError);
    EXPECT_EQ(toJSONDataIfPossible(infinite), std::nullopt);
    EXPECT_THROW(toJSONData(std::string("\xFF\xFE")), JsonEncodingError);
    EXPECT_THROW(dumpJson(Json(std::numeric_limits<double>::quiet_NaN())), JsonEncodingError);
}

TEST(JsonExtensionsTests, LibraryErrorsOfHandWrittenCodersBecomeDecodingErrors) {
    // Careless throws the library's error for the missing key, and the caller still sees a
    // JsonDecodingError.
    EXPECT_THROW(fromJSONData<Careless>(std::string_view(R"({"other":1})")), JsonDecodingError);
    EXPECT_EQ(fromJSONDataIfPossible<Careless>(std::string_view(R"({"value":"x"})")), std::nullopt);
    EXPECT_EQ(fromJSONData<Careless>(std::string_view(R"({"value":3})")).value, 3);
}

TEST(JsonExtensionsTests, DescriptionsForReportsStayShortWhateverTheValue) {
    // Control characters each become "?", so a description stays on one line, and long strings are
    // cut after 40 characters. Arrays and objects give just their count: 120 nested arrays are "an
    // array of 1 element", because only the outermost is counted.
    const struct {
        Json value;
        std::string description;
    } cases[] = {
        {Json(12), "12"},
        {Json(-2.5), "-2.5"},
        {Json(true), "true"},
        {Json(nullptr), "null"},
        {Json("solved"), "\"solved\""},
        {Json("line\nbreak \x1b[2J"), "\"line?break ?[2J\""},
        {Json(std::string(1000, 'a')), "\"" + std::string(40, 'a') + "...\""},
        {Json::array({1, 2, 3}), "an array of 3 elements"},
        {parseJson(std::string(120, '[') + std::string(120, ']')), "an array of 1 element"},
        {Json::object({{"a", 1}}), "an object of 1 member"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describeJson(c.value), c.description);
    }
}

} // namespace
} // namespace pellwyn
