/*
 * Pins down which texts JsonReading accepts and how it reports the others. Refused texts run
 * through both the sorted and the order-keeping reader and must raise an Error that names the
 * reason. Accepted texts sit right at the limits for integers and nesting, and further cases check
 * key order, repeated keys and documents with thousands of keys.
 */
#include "Platform/Core/JsonReading.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using platform::JsonReading;

namespace {

// Repeats the opening text depth times and then the closing text as often, so nested(2) gives
// "[[]]".
std::string nested(std::size_t depth, const std::string& open = "[", const std::string& close = "]") {
    std::string text;
    for (std::size_t level = 0; level < depth; ++level) {
        text += open;
    }
    for (std::size_t level = 0; level < depth; ++level) {
        text += close;
    }
    return text;
}

// One text that must be refused, with a name for the trace.
struct Refused {
    const char* name;
    std::string text;
    // A part of the error that says why.
    const char* reason;
};

TEST(JsonReading, RefusesWhatNoWellFormedBoundedDocumentHolds) {
    // Texts with a NUL byte are built with an explicit length, because a plain literal would end
    // at the NUL. The nested objects reach level 129 through the outer object plus 128 inside it,
    // and the large text is two brackets longer than the limit.
    const std::vector<Refused> cases{
        {"number past the double range", R"({"1":"solved","9":1e999})", "number overflow"},
        {"integer below -2^63", "-9223372036854775809", "outside the 64-bit range"},
        {"integer above 2^64-1", "18446744073709551616", "outside the 64-bit range"},
        {"garbage after a NUL", std::string("{\"a\":1}\0garbage", 15), "NUL byte at byte 7"},
        {"a NUL alone after the value", std::string("[]\0", 3), "NUL byte"},
        {"a second value", "{} {}", "end of input"},
        {"nested arrays too deep", nested(JsonReading::maximumDepth + 1), "deeper than 128"},
        {"nested objects too deep, then a sibling",
         "{\"a\":" + nested(JsonReading::maximumDepth, "{\"b\":", "1}") + ",\"c\":2}", "deeper than 128"},
        {"too large", "[" + std::string(JsonReading::maximumBytes, ' ') + "]", "larger than 4 MiB"},
        {"broken UTF-8 in a text", "\"\xff\xfe\"", "invalid string"},
        {"torn", R"({"a":[1,2)", "syntax error"},
        {"empty", "", "syntax error"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        for (const bool ordered : {false, true}) {
            try {
                if (ordered) {
                    (void)JsonReading::readOrdered(refused.text);
                } else {
                    (void)JsonReading::read(refused.text);
                }
                // Reached only when the reader returned without throwing.
                ADD_FAILURE() << "read without error";
            } catch (const JsonReading::Error& error) {
                EXPECT_NE(std::string(error.what()).find(refused.reason), std::string::npos) << error.what();
                // Keeps the message short even for the input of more than 4 MiB.
                EXPECT_LT(std::string(error.what()).size(), 300u) << "a report never quotes a whole text";
            }
        }
    }
}

TEST(JsonReading, ReadsTheEdgesOfEveryBound) {
    EXPECT_EQ(JsonReading::read("-9223372036854775808"), nlohmann::json(INT64_MIN));
    EXPECT_EQ(JsonReading::read("18446744073709551615"), nlohmann::json(UINT64_MAX));
    EXPECT_EQ(JsonReading::read("1e300").get<double>(), 1e300);
    EXPECT_EQ(JsonReading::read("-2.5E1").get<double>(), -25.0);
    // A NUL written as an escape is valid content, unlike a raw NUL byte, so the text has three
    // characters.
    EXPECT_EQ(JsonReading::read("\"a\\u0000b\"").get<std::string>(), std::string("a\0b", 3));

    const nlohmann::json deepest = JsonReading::read(nested(JsonReading::maximumDepth));
    std::size_t depth = 0;
    const nlohmann::json* level = &deepest;
    // Walks down through the first elements and counts arrays. The innermost one is empty but
    // counted before the break, so 128 brackets give 128.
    while (level->is_array()) {
        ++depth;
        if (level->empty()) {
            break;
        }
        level = &level->front();
    }
    EXPECT_EQ(depth, JsonReading::maximumDepth);
}

TEST(JsonReading, ObjectsKeepTheirOrderAndARepeatedKeyItsFirstPlaceAndLastValue) {
    // The key b appears twice: it stays in front, where it was first seen, but holds the later
    // value 3.
    const auto ordered = JsonReading::readOrdered(R"({"b":1,"a":{"y":[1,{"z":2}],"x":null},"b":3,"c":true})");
    EXPECT_EQ(ordered.dump(), R"({"b":3,"a":{"y":[1,{"z":2}],"x":null},"c":true})");
    const auto sorted = JsonReading::read(R"({"b":1,"a":2,"b":3})");
    EXPECT_EQ(sorted.dump(), R"({"a":2,"b":3})");
}

TEST(JsonReading, ManyKeysAndDeepSiblingsReadWhole) {
    std::string text = "{";
    for (int key = 0; key < 20000; ++key) {
        text += "\"k" + std::to_string(key) + "\":" + std::to_string(key) + ",";
    }
    // The enclosing object is one level itself, so 127 arrays inside it come to exactly 128. The
    // key after them shows that reading goes on properly once the depth has been left again.
    text += "\"deep\":" + nested(JsonReading::maximumDepth - 1) + ",\"last\":\"end\"}";
    const auto document = JsonReading::readOrdered(text);
    // 20000 numbered keys plus "deep" and "last".
    ASSERT_EQ(document.size(), 20002u);
    EXPECT_EQ(document.at("k19999"), 19999);
    EXPECT_EQ(document.at("last"), "end");
    EXPECT_EQ(document.items().begin().key(), "k0");
}

} // namespace
