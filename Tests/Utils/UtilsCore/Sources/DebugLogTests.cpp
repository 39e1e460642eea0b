/*
 * Captures std::cout around a debugLog call and checks the line's time stamp, calling file, line
 * number and message. Outside debug builds nothing may be printed.
 */
#include "Utils/UtilsCore/Sources/DebugLog.hpp"

#include "Utils/UtilsCore/Sources/Environment.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <iostream>
#include <sstream>

namespace pellwyn {
namespace {

// Runs `body` with std::cout redirected and returns what it printed, restoring the old buffer
// before `captured` goes away.
std::string capture(const std::function<void()>& body) {
    std::ostringstream captured;
    auto* previous = std::cout.rdbuf(captured.rdbuf());
    body();
    std::cout.rdbuf(previous);
    return captured.str();
}

TEST(DebugLogTests, PrintsOneStampedLineWithTheCallersFileInDebugBuilds) {
    // Names the line of the debugLog call, so the two statements must stay on adjacent lines.
    const unsigned line = __LINE__ + 1;
    const auto text = capture([] { debugLog("settings saved"); });
    if (!Environment::isDebug()) {
        EXPECT_EQ(text, "");
        return;
    }
    // "HH:MM:SS.mmm " then the caller's place and the message.
    ASSERT_GT(text.size(), 13u) << text;
    const std::string stamp = text.substr(0, 13);
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        // '#' stands for any digit; the other characters must match exactly.
        const char expected = i == 2 || i == 5 ? ':' : i == 8 ? '.' : i == 12 ? ' ' : '#';
        EXPECT_TRUE(expected == '#' ? std::isdigit(static_cast<unsigned char>(stamp[i])) != 0
                                    : stamp[i] == expected)
            << text;
    }
    EXPECT_EQ(text.substr(13), "DebugLogTests.cpp:" + std::to_string(line) + " settings saved\n");
}

} // namespace
} // namespace pellwyn
