/*
 * Exercises JSON encoding and decoding of scalars, containers, enumerations and a small object
 * type. Values go through encodeJson and decodeJson, which reach the object's own encodeJSON and
 * decodeJSON and, for the enumeration, a coder specialised here from a table of names. The tests
 * fix three rules: a value converts only when nothing is lost, a failure raises the library's own
 * error type, and a decoding error names the exact place in the document.
 */
#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

#include "Utils/UtilsCore/Sources/JsonObjectDecoder.hpp"
#include "Utils/UtilsCore/Sources/JsonObjectEncoder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace pellwyn {
namespace {

// The value right is left out of the name table below, and the tests for unknown names and failed
// encoding depend on that gap.
enum class Heading { up, left, down, right };

inline constexpr std::array<JsonEnumCase<Heading>, 3> headingCases{
    {{Heading::up, "up"}, {Heading::left, "left"}, {Heading::down, "down"}}};

} // namespace

// A specialisation must stand in a namespace enclosing the template and come before anything
// instantiates it for Heading. That is why the unnamed namespace is closed around it and why it
// precedes Marker.
template <>
struct JsonCoder<Heading> : JsonEnumCoder<Heading, headingCases> {};

namespace {

struct Marker {
    std::string name;
    std::int64_t row = 0;
    Heading heading = Heading::up;
    std::optional<std::int64_t> hint;

    bool operator==(const Marker&) const = default;

    // Members are written in call order, which the test of the dumped text relies on. An empty
    // hint is left out altogether instead of being written as null.
    Json encodeJSON() const {
        return JsonObjectEncoder()
            .encode("name", name)
            .encode("row", row)
            .encode("heading", heading)
            .encodeIfPresent("hint", hint)
            .json();
    }
    static Marker decodeJSON(const Json& json) {
        const JsonObjectDecoder object(json);
        // Braced initialisers are evaluated from left to right, so when several members are bad
        // the error is about the first one listed here.
        return {object.decode<std::string>("name"), object.decode<std::int64_t>("row"),
                object.decode<Heading>("heading"), object.decodeIfPresent<std::int64_t>("hint")};
    }
};

// Whether decoding the text as T succeeds; any failure other than a decoding error fails the test.
template <typename T>
bool decodes(const char* text) {
    try {
        (void)decodeJson<T>(Json::parse(text));
        return true;
    } catch (const JsonDecodingError&) {
        return false;
    }
}

// Each row pairs a text with a target type and says whether decoding should succeed. Nothing is
// coerced between kinds: 1 is not a bool, true is not a number and a quoted 2 is not an integer.
TEST(JsonCoderTests, ScalarsDecodeOnlyFromTheirOwnKind) {
    // Integers are judged by value and not by spelling, so 2.0, -2e3 and, for an unsigned type,
    // -0.0 pass while 2.5 fails. Range rows sit on both sides of a limit: 127 fits int8 and 128
    // does not, and 9223372036854775807 fits int64 while one more does not. For float, 1e39 fails
    // because the largest finite value is about 3.4e38.
    const struct {
        const char* text;
        // Holds one instantiation of decodes per row, which lets a single table cover many target
        // types.
        std::function<bool(const char*)> decode;
        const char* type;
        bool accepted;
    } cases[] = {
        {"true", decodes<bool>, "bool", true},
        {"1", decodes<bool>, "bool", false},
        {"\"true\"", decodes<bool>, "bool", false},
        {"2", decodes<std::int64_t>, "int64", true},
        {"2.0", decodes<std::int64_t>, "int64", true},
        {"-2e3", decodes<std::int64_t>, "int64", true},
        {"2.5", decodes<std::int64_t>, "int64", false},
        {"\"2\"", decodes<std::int64_t>, "int64", false},
        {"true", decodes<std::int64_t>, "int64", false},
        {"null", decodes<std::int64_t>, "int64", false},
        {"9223372036854775807", decodes<std::int64_t>, "int64", true},
        {"9223372036854775808", decodes<std::int64_t>, "int64", false},
        {"-9223372036854775808", decodes<std::int64_t>, "int64", true},
        {"9.3e18", decodes<std::int64_t>, "int64", false},
        {"1e300", decodes<std::int64_t>, "int64", false},
        {"18446744073709551615", decodes<std::uint64_t>, "uint64", true},
        {"-1", decodes<std::uint64_t>, "uint64", false},
        {"-0.0", decodes<std::uint64_t>, "uint64", true},
        {"4294967295", decodes<std::uint32_t>, "uint32", true},
        {"4294967296", decodes<std::uint32_t>, "uint32", false},
        {"127", decodes<std::int8_t>, "int8", true},
        {"128", decodes<std::int8_t>, "int8", false},
        {"-128.0", decodes<std::int8_t>, "int8", true},
        {"1", decodes<double>, "double", true},
        {"-0.25", decodes<double>, "double", true},
        {"true", decodes<double>, "double", false},
        {"\"1\"", decodes<double>, "double", false},
        {"1e39", decodes<float>, "float", false},
        {"\"a\"", decodes<std::string>, "string", true},
        {"1", decodes<std::string>, "string", false},
        {"null", decodes<std::string>, "string", false},
        {"null", decodes<std::optional<std::string>>, "optional", true},
        {"[1,2]", decodes<std::vector<int>>, "vector", true},
        {"{\"a\":1}", decodes<std::vector<int>>, "vector", false},
        {"{\"a\":1}", decodes<std::map<std::string, int>>, "map", true},
        {"[[1]]", decodes<std::map<std::string, int>>, "map", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.decode(c.text), c.accepted) << c.type << " from " << c.text;
    }
}

TEST(JsonCoderTests, DecodedNumbersKeepTheirValue) {
    EXPECT_EQ(decodeJson<std::int64_t>(Json::parse("-2e3")), -2000);
    // A double cannot hold this value exactly and would round it up to 2^64, so it must be carried
    // as an integer all the way.
    EXPECT_EQ(decodeJson<std::uint64_t>(Json::parse("18446744073709551615")), UINT64_MAX);
    EXPECT_EQ(decodeJson<double>(Json::parse("3")), 3.0);
    EXPECT_EQ(decodeJson<std::optional<int>>(Json::parse("4")), 4);
}

// JSON has no notation for NaN or infinity, so encoding has to throw instead of producing text
// that cannot be read back.
TEST(JsonCoderTests, NonFiniteNumbersFailToEncode) {
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(encodeJson(value), JsonEncodingError) << value;
        // The valid first element shows that one bad item makes the whole container fail.
        EXPECT_THROW(encodeJson(std::vector<double>{1.0, value}), JsonEncodingError) << value;
    }
    EXPECT_THROW(encodeJson(std::numeric_limits<float>::quiet_NaN()), JsonEncodingError);
}

TEST(JsonCoderTests, ObjectMembersAreRequiredUnlessAskedForAsOptional) {
    const Marker marker{"gate", 3, Heading::left, std::nullopt};
    EXPECT_EQ(encodeJson(marker).dump(), R"({"name":"gate","row":3,"heading":"left"})");
    // Members may come in another order, and unknown ones such as extra are ignored.
    EXPECT_EQ(decodeJson<Marker>(Json::parse(R"({"heading":"left","row":3,"name":"gate","extra":[1]})")),
              marker);
    // For an optional member, null means the same as absence; for a required one it is an error,
    // as the failure table shows.
    EXPECT_EQ(decodeJson<Marker>(Json::parse(R"({"name":"gate","row":3,"heading":"left","hint":null})")),
              marker);
    EXPECT_EQ(decodeJson<Marker>(Json::parse(R"({"name":"g","row":0,"heading":"up","hint":5})")).hint, 5);

    // A missing or null required member is reported at the object that should hold it, so the path
    // stays at $. A member that has a value of the wrong kind is reported at its own path, such as
    // $.row.
    const struct {
        const char* text;
        const char* message;
    } failures[] = {
        {R"({"row":3,"heading":"left"})", R"(invalid JSON at $: missing member "name")"},
        {R"({"name":null,"row":3,"heading":"left"})", R"(invalid JSON at $: member "name" is null)"},
        {R"({"name":"g","row":3.5,"heading":"left"})",
         "invalid JSON at $.row: expected an integer, found 3.5"},
        {R"({"name":"g","row":3,"heading":"right"})", R"(invalid JSON at $.heading: unknown case "right")"},
        {R"({"name":"g","row":3,"heading":1})", "invalid JSON at $.heading: expected a string, found number"},
        {R"({"name":"g","row":3,"heading":"up","hint":"5"})",
         "invalid JSON at $.hint: expected an integer, found string"},
        {R"([])", "invalid JSON at $: expected an object, found array"},
    };
    for (const auto& f : failures) {
        try {
            (void)decodeJson<Marker>(Json::parse(f.text));
            ADD_FAILURE() << "decoded " << f.text;
        } catch (const JsonDecodingError& error) {
            EXPECT_STREQ(error.what(), f.message) << f.text;
        }
    }
}

// The second marker has true as its row. The path gains one part per level: the map key gives
// .boards, the vector index [1] and the member .row.
TEST(JsonCoderTests, FailuresInsideContainersNameTheirPlace) {
    const char* text =
        R"({"boards":[{"name":"a","row":1,"heading":"up"},{"name":"b","row":true,"heading":"up"}]})";
    try {
        (void)decodeJson<std::map<std::string, std::vector<Marker>>>(Json::parse(text));
        ADD_FAILURE() << "decoded";
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.path(), "$.boards[1].row");
        EXPECT_EQ(error.reason(), "expected an integer, found boolean");
    }
}

TEST(JsonCoderTests, EnumerationValueWithoutANameFailsToEncode) {
    EXPECT_EQ(encodeJson(Heading::down), Json("down"));
    // No name exists for this value, so encoding throws instead of inventing one.
    EXPECT_THROW(encodeJson(Heading::right), JsonEncodingError);
}

} // namespace
} // namespace pellwyn
