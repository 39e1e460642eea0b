#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/TextFormat.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(TextFormatTest, FillsPlaceholdersByPositionAndToleratesEveryMismatch) {
    struct Case {
        std::string format;
        std::vector<FormatArgument> arguments;
        std::string expected;
        bool reported;
    };
    const std::vector<Case> cases = {
        // The tables' own forms: "%@" in order.
        {"Get x%@", {3}, "Get x3", false},
        {"agree to our %@ and %@.", {"Terms", "Privacy"}, "agree to our Terms and Privacy.", false},
        {"Version %@", {"1.2 (7)"}, "Version 1.2 (7)", false},
        // Numbers and the other conversions a translation may use take the next argument just the same.
        {"%d keys, %ld left, %i%%", {5, 2L, -1}, "5 keys, 2 left, -1%", false},
        {"%u of %lld %s", {1u, 10LL, "boards"}, "1 of 10 boards", false},
        // A translation may reorder or repeat arguments.
        {"%2$@ before %1$@", {"a", "b"}, "b before a", false},
        {"%1$@, %1$d again", {"echo"}, "echo, echo again", false},
        // An argument is never read as a format itself, nor is a text with printf conversions.
        {"%@ then %@", {"%@ %n %s", "x"}, "%@ %n %s then x", false},
        {"%n%x%.2f%-5s and 50% off%", {"unused"}, "%n%x%.2f%-5s and 50% off%", false},
        {"%0$@ %$@ %99999$@", {"a"}, "%0$@ %$@ %99999$@", false},
        {"", {}, "", false},
        // Extra arguments are left out quietly.
        {"No placeholder", {"a", 2}, "No placeholder", false},
        // Too few: the gap stays empty and the fault is told.
        {"%@ of %@", {"one"}, "one of ", true},
        {"%3$@!", {"a", "b"}, "!", true},
        {"%d", {}, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        std::vector<Report> reports;
        ScopedDiagnosticsSink sink([&](const Report& report) { reports.push_back(report); });
        EXPECT_EQ(TextFormat::fill(c.format, c.arguments), c.expected);
        EXPECT_EQ(!reports.empty(), c.reported);
    }
}

} // namespace
} // namespace platform
