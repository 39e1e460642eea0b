/*
 * Takes one sample report through JSON and back, into a platform error, and into a hash set.
 * Malformed JSON must throw instead of being patched up with defaults.
 */
#include "Utils/UtilsCore/Sources/AnalyticsError.hpp"

#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace pellwyn {
namespace {

const AnalyticsError report{
    "[Assertion]: Invalid Clamp Range",
    1,
    {{"message", "`to` should be greater than `from`"}, {"file", "Time.cpp"}, {"line", "12"}}};

TEST(AnalyticsErrorTests, EncodesItsThreeKeysInOrderAndDecodesBack) {
    const auto data = toJSONData(report);
    const std::string text(data.begin(), data.end());
    // Position 0 means the domain opens the object. If "code":1 were absent, find would return
    // npos, which is less than nothing, so the next check would fail too.
    EXPECT_EQ(text.find("{\"domain\":"), 0u);
    EXPECT_LT(text.find("\"code\":1"), text.find("\"parameters\":"));
    EXPECT_EQ(fromJSONData<AnalyticsError>(data), report);
}

TEST(AnalyticsErrorTests, DecodingRequiresEveryKeyWithItsType) {
    // Covers missing keys, null, wrong types and an array in place of the object. Nothing is
    // converted: "1", true and 1.5 are all refused as a code, and the number 12 as a parameter
    // value.
    const char* invalid[] = {
        R"({"domain":"d","parameters":{}})",
        R"({"domain":"d","code":null,"parameters":{}})",
        R"({"code":1,"parameters":{}})",
        R"({"domain":"d","code":1})",
        R"({"domain":"d","code":"1","parameters":{}})",
        R"({"domain":"d","code":true,"parameters":{}})",
        R"({"domain":"d","code":1.5,"parameters":{}})",
        R"({"domain":7,"code":1,"parameters":{}})",
        R"({"domain":"d","code":1,"parameters":{"line":12}})",
        R"({"domain":"d","code":1,"parameters":[]})",
        R"(["d",1,{}])",
    };
    for (const char* text : invalid) {
        EXPECT_THROW(fromJSONData<AnalyticsError>(std::string_view(text)), JsonDecodingError) << text;
    }
}

TEST(AnalyticsErrorTests, PlatformErrorCarriesDomainCodeAndEveryParameterAsText) {
    const auto error = report.nsError();
    EXPECT_EQ(error.domain, report.domain);
    EXPECT_EQ(error.code, 1);
    // With the size fixed at three, finding each parameter below also proves that nothing extra
    // was added.
    ASSERT_EQ(error.userInfo.size(), 3u);
    for (const auto& [key, value] : report.parameters) {
        EXPECT_EQ(error.userInfo.at(key).asString(), value) << key;
    }
}

TEST(AnalyticsErrorTests, EqualityAndHashCoverEveryField) {
    auto otherCode = report;
    otherCode.code = 2;
    auto otherParameter = report;
    otherParameter.parameters["line"] = "13";
    auto otherDomain = report;
    otherDomain.domain += "!";
    // Five values go in, but `report` is there twice, so four remain. Each altered copy differs
    // from it in one field.
    const std::unordered_set<AnalyticsError> set{report, report, otherCode, otherParameter, otherDomain};
    EXPECT_EQ(set.size(), 4u);
    EXPECT_NE(report, otherParameter);
}

} // namespace
} // namespace pellwyn
